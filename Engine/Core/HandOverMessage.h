#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a second start of the app hands to the one already open on its data folder: its data
// folder (so a name clash between folders is caught), its working folder, its arguments and
// the files it was asked to open (absolute). Sent as lines, "KEY VALUE", a backslash escaping
// newlines and itself, ended by "end".
struct HandOverMessage {
    static constexpr std::size_t kMaxBytes = std::size_t {1} << 20;

    std::filesystem::path dataFolder;
    std::filesystem::path workingFolder;
    std::vector<std::string> arguments;
    std::vector<std::filesystem::path> files;

    std::string Format() const;
    // Nullopt unless `text` is one whole message (its "end" line included).
    static std::optional<HandOverMessage> Parse(std::string_view text);
    // True once `text` holds the last line of a message, whole or not.
    static bool IsComplete(std::string_view text);

    bool operator==(const HandOverMessage&) const = default;
};

} // namespace engine

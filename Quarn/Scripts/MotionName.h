#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kelo {

// The names users give motions, one rule wherever a name comes from (typed, read from a
// document, given to kelo): UTF-8 kept in NFC, 1 to 64 characters, no control character, not
// made only of blanks and invisible characters. Two names that differ only in case (Unicode case
// folding) or in their Unicode form are the same name.
class MotionName {
public:
    static constexpr std::size_t kMaxCharacters = 64;
    // What the app names a motion it starts.
    static constexpr const char* kNewMotion = "Oh! My motion!";

    struct Checked {
        bool ok = false;
        std::string name; // NFC, when ok
        std::string message; // why the text cannot be a name
        explicit operator bool() const { return ok; }
    };

    // The name as it is stored, or why the text cannot be one.
    static Checked Normalize(std::string_view text);
    // Equal for names that count as the same; only for texts Normalize accepts.
    static std::string Key(std::string_view name);
    // `name` if it is not `taken`, else `name` with the first free " 2", " 3", ... (cut to fit).
    static std::string Unique(const std::string& name, const std::function<bool(const std::string&)>& taken);
};

} // namespace kelo

#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where the app keeps its files. Without a configured data folder: the XDG data and config
// homes; with one (--data-dir), everything including the settings lives inside it, so a test
// run never touches the user's own files. Folders are created when first asked for.
class DataPaths {
public:
    // Called once at start; std::nullopt restores the XDG defaults.
    static void Configure(std::optional<std::filesystem::path> dataDir);

    struct Folders {
        std::filesystem::path data;
        std::filesystem::path config;
    };

    // The persistent data folder (motions, pictures, the log).
    static std::filesystem::path DataFolder();
    // The folder of the settings file.
    static std::filesystem::path ConfigFolder();
    // Both, as they would be used, without creating them (to tell the user where files go).
    static Folders Planned();
};

} // namespace engine

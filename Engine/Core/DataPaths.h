#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class World;

// Where a run keeps its files. Without a data folder: the XDG data and config homes; with one
// (--data-dir), everything including the settings lives inside it, so a test run never touches
// the user's own files. Folders are created when first asked for. The app installs its paths in
// its World's slot.
class DataPaths {
public:
    // std::nullopt: the XDG defaults. A relative folder is made absolute now, so a later change
    // of the working folder moves nothing.
    explicit DataPaths(std::optional<std::filesystem::path> dataDir = std::nullopt);

    // The paths installed in `world`; throws MissingObjectError without them, since falling
    // back to the defaults would put a test's files among the user's own.
    static const DataPaths& Of(const World& world);

    struct Folders {
        std::filesystem::path data;
        std::filesystem::path config;
    };

    // The persistent data folder (motions, pictures, the log).
    std::filesystem::path DataFolder() const;
    // The folder of the settings file.
    std::filesystem::path ConfigFolder() const;
    // Both, as they would be used, without creating them (to tell the user where files go).
    Folders Planned() const;

private:
    std::optional<std::filesystem::path> _dataDir;
};

} // namespace engine

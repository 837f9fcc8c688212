#pragma once

#include "Engine/Core/FileDescriptor.h"
#include "Engine/Core/IoResult.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A folder built under a hidden name beside its target and moved into place whole, so the
// target is never seen half-made: a build killed or out of space leaves the target as it was.
// Its builder holds an flock on it while building; one nobody holds is a dead builder's
// leftover, removed by the next build of the same target.
class StagedFolder {
public:
    struct Made {
        std::unique_ptr<StagedFolder> folder; // null when it cannot be made
        std::string message;
    };
    // Made with the target's missing parent folders.
    static Made Beside(const std::filesystem::path& target);
    // Removed with what it holds, unless it was published.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Renames the folder to the target, which must be absent or an empty folder.
    IoResult Publish();

    // Removes the hidden folders of the target's builders that are no longer alive.
    static void RemoveLeftovers(const std::filesystem::path& target);

private:
    StagedFolder(std::filesystem::path path, std::filesystem::path target, FileDescriptor held);

    std::filesystem::path _path;
    std::filesystem::path _target;
    FileDescriptor _held;
    bool _published = false;
};

} // namespace engine

/*
 * Gives the caller a hidden folder in the target's parent to fill, then moves it into place with
 * one rename, so the target never shows a half-finished build. Beside first clears abandoned build
 * folders, then creates and locks a new one; Publish renames it, and the destructor deletes it if
 * that never succeeded. The lock belongs to the open descriptor and ends with the process, which
 * is how a later call tells a dead build from a live one.
 */
#include "Engine/Core/StagedFolder.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>

namespace engine {
namespace {

// The hidden name keeps the target's name readable in it; a long one is cut so that the whole
// name stays within a file name's limit.
std::string Prefix(const std::filesystem::path& target)
{
    // The whole name takes at most 1 + 200 + 10 + 6 = 217 bytes, the last 6 being the characters
    // mkdtemp fills in.
    constexpr std::size_t kKeptBytes = 200;
    return "." + target.filename().string().substr(0, kKeptBytes) + ".building-";
}

FileDescriptor OpenFolder(const std::filesystem::path& folder)
{
    return FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool Hold(const FileDescriptor& folder)
{
    // LOCK_NB makes a folder locked elsewhere fail at once instead of waiting for that build to
    // end.
    return folder.IsOpen() && ::flock(folder.Get(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace

StagedFolder::StagedFolder(std::filesystem::path path, std::filesystem::path target, FileDescriptor held)
    : _path(std::move(path))
    , _target(std::move(target))
    , _held(std::move(held))
{
}

StagedFolder::Made StagedFolder::Beside(const std::filesystem::path& target)
{
    // The target's parent is made as the target itself would be.
    std::error_code ignored;
    // An error here needs no report: if the parent is really missing, mkdtemp fails below and
    // gives the reason.
    std::filesystem::create_directories(target.parent_path(), ignored);
    RemoveLeftovers(target);
    std::string pattern = (target.parent_path() / (Prefix(target) + "XXXXXX")).string();
    // mkdtemp writes the chosen name into pattern and opens the folder to its owner alone, hence
    // the chmod after it.
    if (::mkdtemp(pattern.data()) == nullptr)
        return {nullptr, "cannot create a folder beside " + target.string() + ": " + std::strerror(errno)};
    ::chmod(pattern.c_str(), 0755);
    FileDescriptor held = OpenFolder(pattern);
    if (!Hold(held)) {
        const std::string message = "cannot hold " + pattern + ": " + std::strerror(errno);
        std::filesystem::remove_all(pattern, ignored);
        return {nullptr, message};
    }
    return {std::unique_ptr<StagedFolder>(new StagedFolder(pattern, target, std::move(held))), {}};
}

StagedFolder::~StagedFolder()
{
    if (_published)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

IoResult StagedFolder::Publish()
{
    // A rename replaces an empty folder but never one with something in it, nor a file.
    if (::rename(_path.c_str(), _target.c_str()) != 0) {
        // Saved first, since building the messages may change errno.
        const int error = errno;
        if (error == ENOTEMPTY || error == EEXIST)
            return IoResult::Failure(_target.string() + " is not empty");
        if (error == ENOTDIR)
            return IoResult::Failure(_target.string() + " is a file, not a folder");
        return IoResult::Failure(
            "cannot move " + _path.string() + " to " + _target.string() + ": " + std::strerror(error));
    }
    // Set before the sync, so that even when the sync fails the destructor leaves the moved
    // folder's old name alone.
    _published = true;
    return AtomicFile::SyncDirectory(_target.parent_path().empty() ? "." : _target.parent_path());
}

void StagedFolder::RemoveLeftovers(const std::filesystem::path& target)
{
    const std::string prefix = Prefix(target);
    std::error_code error;
    const auto parent = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // Held while removed, so that nobody takes it for a live build meanwhile.
        const FileDescriptor folder = OpenFolder(entry.path());
        // A failed lock means a live build, or an entry that is a link or a plain file; these are
        // left alone.
        if (!Hold(folder))
            continue;
        std::error_code removeError;
        std::filesystem::remove_all(entry.path(), removeError);
        if (removeError)
            Log::Warning("cannot remove the leftover " + entry.path().string() + ": " + removeError.message());
        else
            Log::Info("removed " + entry.path().string() + ", left half-built by an export that was stopped");
    }
}

} // namespace engine

/*
 * Moves or swaps directory entries with a single Linux rename call, then syncs the parent
 * directories involved. Both operations rename first and sync afterwards, so a failure can come
 * back from a sync although the entry has already moved.
 */
#include "Engine/Core/FolderMove.h"

#include "Engine/Core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::string Describe(const std::filesystem::path& from, const std::filesystem::path& to, int error)
{
    return "cannot move " + from.string() + " to " + to.string() + ": " + std::strerror(error);
}

// A file system without the no-replace flag gets a check first; between the check and the
// rename only another program could create `to`.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two codes, which an unsupported flag or a missing system call gives, lead to the
    // fallback; others, such as EEXIST, go straight back to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link at `to` also counts as existing.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error)))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

IoResult FolderMove::WithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (const int error = RenameNoReplace(from, to); error != 0)
        return IoResult::Failure(Describe(from, to, error));
    const auto oldParent = from.parent_path();
    const auto newParent = to.parent_path();
    if (auto synced = AtomicFile::SyncDirectory(newParent); !synced)
        return synced;
    // Within one folder the sync above already covers both names.
    return oldParent == newParent ? IoResult::Success() : AtomicFile::SyncDirectory(oldParent);
}

IoResult FolderMove::Exchange(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // There is no fallback here, since a plain rename cannot swap two entries.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
        return IoResult::Failure("cannot swap " + a.string() + " and " + b.string() + ": " + std::strerror(errno));
    if (auto synced = AtomicFile::SyncDirectory(b.parent_path()); !synced)
        return synced;
    return a.parent_path() == b.parent_path() ? IoResult::Success() : AtomicFile::SyncDirectory(a.parent_path());
}

} // namespace engine

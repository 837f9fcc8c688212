/*
 * Replaces files so that a reader of the path finds either the old content or the complete new
 * one. Writing and copying share one route: fill a temp file in the target's folder, sync it,
 * rename it over the target, then sync the folder. Reading is bounded by a size limit, checked
 * once against the file's reported size and again while the bytes come in.
 */
#include "Engine/Core/AtomicFile.h"

#include "Engine/Core/FileDescriptor.h"
#include "Engine/Core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

IoResult Failed(std::string_view what, const std::filesystem::path& path, int error)
{
    return IoResult::Failure(Describe(what, path, error), error);
}

// Shared by every write in the process and empty unless a ScopedWriteFault is alive. Being a local
// static, it is built on first use.
AtomicFile::ScopedWriteFault::Fault& InjectedWriteFault()
{
    static AtomicFile::ScopedWriteFault::Fault fault;
    return fault;
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    const auto parent = path.parent_path();
    // A bare file name has an empty parent, which cannot be opened as a folder, so it becomes the
    // current one.
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Writes all of `bytes` to `fd`, as many calls as it takes.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // The call may accept only part of the data: if 4 of 10 bytes are taken, the next round
        // offers the other 6. An interrupted call is simply repeated.
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// Fills a temp file beside `path` with `fill` (which writes to the descriptor it is given and
// fails with errno set), syncs it and renames it over `path`; on failure the temp file goes. An
// injected error fails the write as the disk would.
IoResult WriteTempAndRename(const std::filesystem::path& path, const std::function<bool(int fd)>& fill)
{
    // The temp file shares the target's folder because rename cannot cross file systems. For
    // "save.json" the template is ".save.json.tmp-XXXXXX", and mkostemp overwrites the X's in this
    // string with the name it chose.
    std::string tempName = (FolderOf(path) / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // The additions take 1 + 11 = 12 bytes, sizeof counting a terminator each time. The limit on
    // file names must leave exactly that much room, or the temp name of a longest allowed file
    // would be refused.
    static_assert(sizeof(".") - 1 + sizeof(".tmp-XXXXXX") - 1 == NAME_MAX - AtomicFile::kMaxFileNameBytes);
    FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!fd.IsOpen())
        return Failed("cannot create a temp file for", path, errno);
    // mkostemp creates the file private to the user; our files are ordinary user files.
    ::fchmod(fd.Get(), 0644);
    const auto& fault = InjectedWriteFault();
    const int injected = fault ? fault(path) : 0;
    auto result = IoResult::Success();
    // The order matters: the data is synced before the rename, so after a crash the path does not
    // lead to content that never reached the disk. Release gives up the descriptor so that it is
    // closed just once, with the result checked, since some file systems report write errors only
    // then.
    if (injected != 0)
        result = Failed("cannot write", tempName, injected);
    else if (!fill(fd.Get()) || ::fsync(fd.Get()) != 0)
        result = Failed("cannot write", tempName, errno);
    else if (::close(fd.Release()) != 0)
        result = Failed("cannot close", tempName, errno);
    else if (std::rename(tempName.c_str(), path.c_str()) != 0)
        result = Failed("cannot replace", path, errno);
    if (!result.ok)
        ::unlink(tempName.c_str());
    return result;
}

// Reads until end of file; a file that grew past the limit since it was inspected is refused.
ReadResult ReadAll(int fd, const std::filesystem::path& path, std::size_t expected, std::size_t maxBytes)
{
    // The spare byte lets a file of the expected size finish without growing the buffer: for 100
    // bytes it holds 101, and the read after the first 100 has room to return 0.
    std::string bytes(std::min(expected, maxBytes) + 1, '\0');
    std::size_t total = 0;
    while (total <= maxBytes) {
        // Growth stops one byte past the limit, enough to prove the file too large: with a limit
        // of 1000, a total of 1001 ends the loop and is refused.
        if (total == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        const ssize_t got = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadResult::Failure(Describe("cannot read", path, errno));
        if (got == 0) {
            bytes.resize(total);
            return ReadResult::Success(std::move(bytes));
        }
        total += static_cast<std::size_t>(got);
    }
    return ReadResult::Failure(
        "cannot read " + path.string() + ": over the limit of " + std::to_string(maxBytes), ReadFailure::OverLimit);
}

} // namespace

IoResult AtomicFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    if (auto result = WriteTempAndRename(path, [&](int fd) { return WriteAll(fd, bytes); }); !result.ok)
        return result;
    // A failure here comes after the rename, so the new content is already in place but may not
    // survive a power loss.
    return SyncDirectory(FolderOf(path));
}

IoResult AtomicFile::CopyAtomically(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const auto source = RegularFile::OpenToRead(from, RegularFile::Links::Refuse);
    if (!source)
        return IoResult::Failure(source.message);
    // Tells a failed read of the source from a failed write. Both make the fill return false, and
    // the result would otherwise blame the temp file. The errno is saved before the cleanup calls
    // can change it.
    int readError = 0;
    auto result = WriteTempAndRename(to, [&](int fd) {
        std::string buffer(std::size_t {1} << 16, '\0');
        for (;;) {
            const ssize_t got = ::read(source.fd.Get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                readError = errno;
                return false;
            }
            if (got == 0)
                return true;
            if (!WriteAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(got))))
                return false;
        }
    });
    if (readError != 0)
        return Failed("cannot read", from, readError);
    if (!result.ok)
        return result;
    return SyncDirectory(FolderOf(to));
}

IoResult AtomicFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    return WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

IoResult AtomicFile::SyncDirectory(const std::filesystem::path& folder)
{
    // Syncing the folder is what makes a rename in it durable; syncing the file covers only its
    // content. O_DIRECTORY makes the open fail for anything but a folder.
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Failed("cannot open folder", folder, errno);
    if (::fsync(fd.Get()) != 0)
        return Failed("cannot sync folder", folder, errno);
    return IoResult::Success();
}

ReadResult AtomicFile::ReadFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    const auto file = RegularFile::OpenToRead(path);
    if (!file)
        return ReadResult::Failure(file.message);
    // Refuses a file already too large before a buffer is allocated for it.
    if (file.size > maxBytes)
        return ReadResult::Failure("cannot read " + path.string() + ": " + std::to_string(file.size)
                + " bytes is over the limit of " + std::to_string(maxBytes),
            ReadFailure::OverLimit);
    return ReadAll(file.fd.Get(), path, static_cast<std::size_t>(file.size), maxBytes);
}

// Keeps the fault it replaces, so scopes can nest: with B set inside A, the end of B brings A
// back. They must end in the reverse order of their creation.
AtomicFile::ScopedWriteFault::ScopedWriteFault(Fault fault)
    : _previous(std::exchange(InjectedWriteFault(), std::move(fault)))
{
}

AtomicFile::ScopedWriteFault::~ScopedWriteFault()
{
    InjectedWriteFault() = std::move(_previous);
}

} // namespace engine

/*
 * Opens a picture through RegularFile, checks its size and keeps the descriptor in a PictureFile,
 * which reads from the file's start on each request. The constructor and destructor keep a count
 * of live instances, which CanHoldMore compares with the process's descriptor limit. Open does not
 * consult that limit, so a caller has to ask first.
 */
#include "Engine/Core/PictureFile.h"

#include "Engine/Core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace engine {
namespace {

// Descriptors left for windows, buses, sockets and the files the app reads and writes.
constexpr rlim_t kReserve = 256;

int& HeldFiles()
{
    static int held = 0;
    return held;
}

rlim_t HoldLimit()
{
    // Read once, so a limit changed later is not noticed.
    static const rlim_t limit = [] {
        rlimit limits {};
        if (::getrlimit(RLIMIT_NOFILE, &limits) != 0 || limits.rlim_cur == RLIM_INFINITY)
            return rlim_t {4096};
        // A limit of 1024 leaves 768 for pictures. Without the comparison, a limit below the
        // reserve would wrap around to a huge unsigned number.
        return limits.rlim_cur > kReserve ? limits.rlim_cur - kReserve : rlim_t {0};
    }();
    return limit;
}

} // namespace

PictureFile::Opened PictureFile::Open(const std::filesystem::path& path, std::size_t maxBytes)
{
    auto opened = RegularFile::OpenToRead(path);
    if (!opened)
        return {nullptr, ReadFailure::Unavailable, opened.message};
    if (opened.size > maxBytes)
        return {nullptr, ReadFailure::OverLimit,
            "cannot read " + path.string() + ": " + std::to_string(opened.size) + " bytes is over the limit of "
                + std::to_string(maxBytes)};
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<const PictureFile> file(
        new PictureFile(std::move(opened.fd), static_cast<std::size_t>(opened.size), path));
    return {std::move(file), ReadFailure::None, {}};
}

bool PictureFile::CanHoldMore()
{
    return static_cast<rlim_t>(HeldFiles()) < HoldLimit();
}

PictureFile::PictureFile(FileDescriptor fd, std::size_t size, std::filesystem::path path)
    : _fd(std::move(fd))
    , _size(size)
    , _path(std::move(path))
{
    ++HeldFiles();
}

PictureFile::~PictureFile()
{
    --HeldFiles();
}

ReadResult PictureFile::ReadStart(std::size_t count) const
{
    std::string bytes(std::min(count, _size), '\0');
    std::size_t total = 0;
    while (total < bytes.size()) {
        // pread takes its own offset and leaves the descriptor's position alone, so every call
        // starts at the first byte again. It may return less than asked, hence the loop.
        const ssize_t got = ::pread(_fd.Get(), bytes.data() + total, bytes.size() - total, static_cast<off_t>(total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadResult::Failure("cannot read " + _path.string() + ": " + std::strerror(errno));
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    // A file cut short since it was opened reads what is left; its picture then fails to decode.
    bytes.resize(total);
    return ReadResult::Success(std::move(bytes));
}

} // namespace engine

/*
 * Takes an exclusive flock on a data folder's lock file, polling until it succeeds, the caller
 * gives up or time runs out. The descriptor that holds the lock moves into the returned object, so
 * destroying that object closes it and frees the lock.
 */
#include "Engine/Core/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace engine {
namespace {

constexpr std::chrono::milliseconds kRetryEvery {50};

// A data folder the user may only read still takes the lock through a read-only descriptor,
// so a writer that can write there is kept out all the same.
FileDescriptor OpenLockFile(const std::filesystem::path& path, std::string& message)
{
    // Close-on-exec matters here: a program started meanwhile would otherwise inherit the
    // descriptor and keep the lock after this process closed its own.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        message = "cannot open " + path.string() + ": " + std::strerror(errno);
    return FileDescriptor(fd);
}

} // namespace

DataFolderLock::Attempt DataFolderLock::Take(
    const std::filesystem::path& dataFolder, std::chrono::milliseconds patience, const std::function<bool()>& giveUp)
{
    Attempt attempt;
    const auto path = dataFolder / kFileName;
    FileDescriptor file = OpenLockFile(path, attempt.message);
    if (!file.IsOpen())
        return attempt;
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // The try comes before the checks below, so a free lock is taken even with a patience of
        // zero.
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
            attempt.status = Status::Taken;
            attempt.lock.reset(new DataFolderLock(std::move(file)));
            return attempt;
        }
        // A lock held elsewhere or an interrupting signal leads to another try; other errors end
        // the wait.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            attempt.message = "cannot lock " + path.string() + ": " + std::strerror(errno);
            return attempt;
        }
        if (giveUp && giveUp()) {
            attempt.status = Status::GaveUp;
            return attempt;
        }
        if (std::chrono::steady_clock::now() >= until) {
            attempt.status = Status::Busy;
            return attempt;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

} // namespace engine

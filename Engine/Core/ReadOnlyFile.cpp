/*
 * Opens a regular file for reading and returns a blocking descriptor with the file's size, or a
 * message saying why not. The type is checked on the open descriptor rather than on the path, so
 * the file tested is the one later read. A process-wide fault function can make an open fail
 * before the system is asked.
 */
#include "Engine/Core/ReadOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace engine {
namespace {

ReadOnlyFile::ScopedOpenFault::Fault& InjectedFault()
{
    static ReadOnlyFile::ScopedOpenFault::Fault fault;
    return fault;
}

ReadOnlyFile::Opened Failed(std::string_view what, const std::filesystem::path& path, int error)
{
    return {FileDescriptor(), 0, std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

} // namespace

ReadOnlyFile::Opened ReadOnlyFile::Open(const std::filesystem::path& path)
{
    if (const auto& fault = InjectedFault(); fault)
        if (const int error = fault(path); error != 0)
            return Failed("cannot open", path, error);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before its type could be checked.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.IsOpen())
        return Failed("cannot open", path, errno);
    struct stat info { };
    if (::fstat(fd.Get(), &info) != 0)
        return Failed("cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode))
        return {FileDescriptor(), 0, "cannot read " + path.string() + ": not a regular file"};
    // Regular files never block; clearing the flag keeps reads plain.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return Failed("cannot set up", path, errno);
    return {std::move(fd), static_cast<std::uintmax_t>(info.st_size), {}};
}

// The earlier fault is kept so that scopes can nest; they must end in reverse order.
ReadOnlyFile::ScopedOpenFault::ScopedOpenFault(Fault fault)
    : _previous(std::exchange(InjectedFault(), std::move(fault)))
{
}

ReadOnlyFile::ScopedOpenFault::~ScopedOpenFault()
{
    InjectedFault() = std::move(_previous);
}

} // namespace engine

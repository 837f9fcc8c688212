/*
 * Both public openers pass their flags to one helper, which opens the path without blocking,
 * inspects the resulting descriptor and only then restores blocking mode. A refusal comes back as
 * an Opened with a closed descriptor, size 0 and a message, so callers test the result. A
 * process-wide fault function, set by ScopedOpenFault, is asked before the system is.
 */
#include "Engine/Core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace engine {
namespace {

RegularFile::ScopedOpenFault::Fault& InjectedFault()
{
    static RegularFile::ScopedOpenFault::Fault fault;
    return fault;
}

RegularFile::Opened Failed(std::string_view what, const std::filesystem::path& path, int error)
{
    return {FileDescriptor(), 0, std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

// `use` names what the file was opened for, in a refusal.
RegularFile::Opened Open(const std::filesystem::path& path, int flags, std::string_view use)
{
    if (const auto& fault = InjectedFault(); fault)
        if (const int error = fault(path); error != 0)
            return Failed("cannot open", path, error);
    // O_NOCTTY keeps a terminal from becoming the process's controlling one, and 0644 counts only
    // when O_CREAT makes the file.
    FileDescriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
    if (!fd.IsOpen() && errno == ELOOP && (flags & O_NOFOLLOW) != 0)
        return {FileDescriptor(), 0,
            "cannot " + std::string(use) + " " + path.string() + ": it is a link, and links are refused"};
    if (!fd.IsOpen())
        return Failed("cannot open", path, errno);
    struct stat info { };
    // Asking the descriptor, not the path, ties type and size to the file actually opened, even if
    // the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0)
        return Failed("cannot inspect", path, errno);
    if (!S_ISREG(info.st_mode))
        return {FileDescriptor(), 0, "cannot " + std::string(use) + " " + path.string() + ": not a regular file"};
    // Regular files never block; clearing the flag keeps reads and writes plain.
    const int status = ::fcntl(fd.Get(), F_GETFL);
    if (status < 0 || ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK) != 0)
        return Failed("cannot set up", path, errno);
    return {std::move(fd), static_cast<std::uintmax_t>(info.st_size), {}};
}

} // namespace

RegularFile::Opened RegularFile::OpenToRead(const std::filesystem::path& path, Links links)
{
    return Open(path, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0), "read");
}

RegularFile::Opened RegularFile::OpenToAppend(const std::filesystem::path& path)
{
    return Open(path, O_WRONLY | O_APPEND | O_CREAT, "append to");
}

// The replaced fault is kept, so nested scopes must end in reverse order for the outer fault to
// return.
RegularFile::ScopedOpenFault::ScopedOpenFault(Fault fault)
    : _previous(std::exchange(InjectedFault(), std::move(fault)))
{
}

RegularFile::ScopedOpenFault::~ScopedOpenFault()
{
    InjectedFault() = std::move(_previous);
}

} // namespace engine

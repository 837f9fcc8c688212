#pragma once

#include <unistd.h>
#include <utility>

namespace engine {

// Owns a POSIX file descriptor and closes it when it goes out of scope.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : _fd(fd)
    {
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : _fd(std::exchange(other._fd, -1))
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(_fd, other._fd);
        return *this;
    }
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    int Get() const { return _fd; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(_fd, -1); }
    bool IsOpen() const { return _fd >= 0; }

private:
    int _fd = -1;
};

} // namespace engine

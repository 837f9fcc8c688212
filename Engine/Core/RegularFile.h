#pragma once

#include "Engine/Core/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The one way the programs open a file they read or append to. Opening never waits (a FIFO or
// a device would block in open() or read() for as long as nobody is at its other end), and
// anything that is not a regular file is refused before a byte is read or written.
class RegularFile {
public:
    struct Opened {
        FileDescriptor fd; // open, in blocking mode, when the file is a regular file
        std::uintmax_t size = 0;
        std::string message; // why not, naming the path
        explicit operator bool() const { return fd.IsOpen(); }
    };

    // Refuse: a path whose last element is a symbolic link is not followed but refused, as
    // where a folder someone gave us is copied.
    enum class Links { Follow, Refuse };

    static Opened OpenToRead(const std::filesystem::path& path, Links links = Links::Follow);
    // Creates the file when it is missing; writes go to its end.
    static Opened OpenToAppend(const std::filesystem::path& path);

    // A seam for tests: while one is alive, opening a path for which `fault` returns an errno
    // value other than 0 fails with that error (root reads files whatever their mode says).
    class ScopedOpenFault {
    public:
        using Fault = std::function<int(const std::filesystem::path&)>;
        explicit ScopedOpenFault(Fault fault);
        ScopedOpenFault(const ScopedOpenFault&) = delete;
        ScopedOpenFault& operator=(const ScopedOpenFault&) = delete;
        ~ScopedOpenFault();

    private:
        Fault _previous;
    };
};

} // namespace engine

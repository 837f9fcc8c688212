#pragma once

#include "Engine/Core/FileDescriptor.h"
#include "Engine/Core/ReadResult.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A picture file held open, so that its bytes can be read again whenever they are needed
// instead of being kept in memory. The app replaces its files by renaming new ones over them
// and never writes into one, so what an open file reads stays the picture it was, even after
// the file was renamed, replaced or removed.
class PictureFile {
public:
    struct Opened {
        std::shared_ptr<const PictureFile> file; // null when the file cannot be used
        ReadFailure failure = ReadFailure::None;
        std::string message;
    };

    // A regular file of at most maxBytes (opened as RegularFile does).
    static Opened Open(const std::filesystem::path& path, std::size_t maxBytes);
    // Whether one more file may be held open: each takes a descriptor, and the process keeps a
    // reserve for everything else (below it, callers keep the bytes in memory instead).
    static bool CanHoldMore();

    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;
    ~PictureFile();

    std::size_t Size() const { return _size; }
    // The first `count` bytes (fewer when the file is shorter), or the whole file.
    ReadResult ReadStart(std::size_t count) const;
    ReadResult Read() const { return ReadStart(_size); }

private:
    PictureFile(FileDescriptor fd, std::size_t size, std::filesystem::path path);

    FileDescriptor _fd;
    std::size_t _size;
    std::filesystem::path _path; // named in failures
};

} // namespace engine

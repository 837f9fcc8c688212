#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

// Makes any write past `bytes` fail with EFBIG while it lives. Unlike a read-only folder this
// also fails for root, and it fails the write itself rather than the file's creation.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _savedHandler);
    }

private:
    rlimit _saved {};
    void (*_savedHandler)(int) = nullptr;
};

} // namespace testing_support

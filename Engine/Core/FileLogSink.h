#pragma once

#include "Engine/Core/IoResult.h"
#include "Engine/Core/LogSink.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

// Appends every log line to a file after a time prefix ("2027-01-04 10:50:59.123 ", local
// time), flushed line by line so a crash loses nothing already logged. A file that has reached
// its size limit is rotated: FILE becomes FILE.1, FILE.1 becomes FILE.2 and so on, the oldest
// of `keptFiles` (at least 1) is dropped. Attach it with Log::Attach.
class FileLogSink : public LogSink {
public:
    static constexpr std::uintmax_t kDefaultLimit = 5 * 1024 * 1024;
    static constexpr int kDefaultKeptFiles = 2;

    explicit FileLogSink(
        std::filesystem::path file, std::uintmax_t limit = kDefaultLimit, int keptFiles = kDefaultKeptFiles);

    // Whether the file could be opened; when not, lines are dropped.
    const IoResult& OpenResult() const { return _openResult; }
    void Write(LogLevel level, std::string_view line) override;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Open();
    void Rotate();

    std::filesystem::path _path;
    std::uintmax_t _limit;
    int _keptFiles;
    std::unique_ptr<std::FILE, Closer> _file;
    std::uintmax_t _size = 0;
    IoResult _openResult;
};

} // namespace engine

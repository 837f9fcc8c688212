#pragma once

#include "Engine/Core/IoResult.h"
#include "Engine/Core/LogSink.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {

// Appends every log line to a file, flushed line by line so a crash loses nothing already
// logged. Attach it with Log::Attach.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::filesystem::path& file);

    // Whether the file could be opened; when not, lines are dropped.
    const IoResult& OpenResult() const { return _openResult; }
    void Write(LogLevel level, std::string_view line) override;

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, Closer> _file;
    IoResult _openResult;
};

} // namespace engine

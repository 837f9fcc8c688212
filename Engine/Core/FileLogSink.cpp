#include "Engine/Core/FileLogSink.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& file)
    : _file(std::fopen(file.c_str(), "ae"))
{
    _openResult = _file ? IoResult::Success()
                        : IoResult::Failure("cannot open log file " + file.string() + ": " + std::strerror(errno));
}

void FileLogSink::Write(LogLevel, std::string_view line)
{
    if (!_file)
        return;
    std::fwrite(line.data(), 1, line.size(), _file.get());
    std::fputc('\n', _file.get());
    std::fflush(_file.get());
}

} // namespace engine

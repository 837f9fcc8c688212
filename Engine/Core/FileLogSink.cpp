/*
 * Opens the file once on construction, leaving either a stream or a failure in _openResult, and
 * appends each line through that stream.
 */
#include "Engine/Core/FileLogSink.h"

#include "Engine/Core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

FileLogSink::FileLogSink(const std::filesystem::path& file)
{
    auto opened = RegularFile::OpenToAppend(file);
    if (!opened) {
        _openResult = IoResult::Failure(opened.message);
        return;
    }
    _file.reset(::fdopen(opened.fd.Get(), "a"));
    if (!_file) {
        _openResult = IoResult::Failure("cannot open " + file.string() + ": " + std::strerror(errno));
        return;
    }
    // The stream owns the descriptor once fdopen succeeds; without this release both would close
    // it.
    opened.fd.Release();
    _openResult = IoResult::Success();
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

/*
 * Appends time-stamped log lines to a file and moves it aside to a numbered name when the next
 * line would pass the size limit. Open sets both the stream and the running size, which Write then
 * keeps current without asking the file system again. While no stream is open, lines are dropped.
 */
#include "Engine/Core/FileLogSink.h"

#include "Engine/Core/RegularFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string TimePrefix()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local {};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Adding 1000 and cutting the first digit keeps the leading zeros: 7 becomes 1007, then "007".
    return std::string(text, length) + "." + std::to_string(1000 + millis).substr(1) + " ";
}

std::filesystem::path Numbered(const std::filesystem::path& file, int number)
{
    return file.string() + "." + std::to_string(number);
}

} // namespace

FileLogSink::FileLogSink(std::filesystem::path file, std::uintmax_t limit, int keptFiles)
    : _path(std::move(file))
    , _limit(limit)
    , _keptFiles(keptFiles)
{
    Open();
    // Checked after Open, which reads the size an earlier run left behind.
    if (_file && _size >= _limit)
        Rotate();
}

void FileLogSink::Open()
{
    _file.reset();
    auto opened = RegularFile::OpenToAppend(_path);
    if (!opened) {
        _openResult = IoResult::Failure(opened.message);
        return;
    }
    _file.reset(::fdopen(opened.fd.Get(), "a"));
    if (!_file) {
        _openResult = IoResult::Failure("cannot open " + _path.string() + ": " + std::strerror(errno));
        return;
    }
    // The stream owns the descriptor only once fdopen has succeeded; releasing it earlier would
    // leak it on failure, and not releasing it would close it twice.
    opened.fd.Release();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_path, error);
    _size = error ? 0 : size;
    _openResult = IoResult::Success();
}

void FileLogSink::Rotate()
{
    _file.reset();
    // Renames that fail (a folder gone read-only) leave the file to grow: losing lines is worse.
    std::error_code error;
    // Highest number first, so that no file overwrites one still to be moved: with three kept, .2
    // replaces .3, .1 becomes .2, then the current file becomes .1.
    for (int number = _keptFiles - 1; number >= 1; --number)
        std::filesystem::rename(Numbered(_path, number), Numbered(_path, number + 1), error);
    std::filesystem::rename(_path, Numbered(_path, 1), error);
    Open();
}

void FileLogSink::Write(LogLevel, std::string_view line)
{
    if (!_file)
        return;
    const std::string prefix = TimePrefix();
    // The extra 1 is the line break. An empty file takes a line longer than the limit, since
    // rotating would gain nothing.
    if (_size > 0 && _size + prefix.size() + line.size() + 1 > _limit) {
        Rotate();
        if (!_file)
            return;
    }
    std::fwrite(prefix.data(), 1, prefix.size(), _file.get());
    std::fwrite(line.data(), 1, line.size(), _file.get());
    std::fputc('\n', _file.get());
    // Hands each line to the system at once, so a crash of the process does not lose lines still
    // in the stream's buffer.
    std::fflush(_file.get());
    _size += prefix.size() + line.size() + 1;
}

} // namespace engine

#pragma once

#include "Engine/Core/LogSink.h"

#include <string_view>

namespace engine {

class LogAttachment;

// The process-wide log. Lines go to every attached sink, and to stderr unless muted or below
// its threshold (everything by default; a program may keep its terminal to warnings).
class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Attaches a sink until the returned attachment is destroyed.
    [[nodiscard]] static LogAttachment Attach(LogSink& sink);
    static void SetStderrEnabled(bool enabled);
    static void SetStderrThreshold(LogLevel lowest);

private:
    friend class LogAttachment;
    static void Detach(LogSink* sink);
};

class LogAttachment {
public:
    LogAttachment() = default;
    explicit LogAttachment(LogSink* sink)
        : _sink(sink)
    {
    }
    LogAttachment(LogAttachment&& other) noexcept
        : _sink(other._sink)
    {
        other._sink = nullptr;
    }
    LogAttachment& operator=(LogAttachment&& other) noexcept;
    LogAttachment(const LogAttachment&) = delete;
    LogAttachment& operator=(const LogAttachment&) = delete;
    ~LogAttachment() { Reset(); }
    void Reset();

private:
    LogSink* _sink = nullptr;
};

} // namespace engine

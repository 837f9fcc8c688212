#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Receives every log line exactly as it was given (no prefix, no newline).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

} // namespace engine

#pragma once

#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace engine {

struct LogEntry {
    LogLevel level;
    std::string line;
};

// Keeps every line written while it is attached; for tests that assert exact log lines.
class CaptureLogSink : public LogSink {
public:
    CaptureLogSink() : _attachment(Log::Attach(*this)) {}

    void Write(LogLevel level, std::string_view line) override { _entries.push_back({level, std::string(line)}); }

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view line) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    LogAttachment _attachment;
};

} // namespace engine

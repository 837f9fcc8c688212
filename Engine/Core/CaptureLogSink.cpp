/*
 * Answers queries by scanning the captured entries in the order they were written; the returned
 * lines are copies that outlive Clear.
 */
#include "Engine/Core/CaptureLogSink.h"

#include <algorithm>

namespace engine {

std::vector<std::string> CaptureLogSink::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& entry : _entries)
        lines.push_back(entry.line);
    return lines;
}

std::vector<std::string> CaptureLogSink::Lines(LogLevel level) const
{
    std::vector<std::string> lines;
    for (const auto& entry : _entries)
        if (entry.level == level)
            lines.push_back(entry.line);
    return lines;
}

bool CaptureLogSink::Contains(std::string_view line) const
{
    // The whole line must be equal, at any level; a matching part is not enough.
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.line == line; });
}

} // namespace engine

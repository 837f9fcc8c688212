/*
 * Sends each log line to stderr and to the attached sinks, all kept in one shared state. Attach
 * returns a LogAttachment, whose Reset detaches the sink again.
 */
#include "Engine/Core/Log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
    LogLevel stderrThreshold = LogLevel::Info;
};

LogState& State()
{
    // Created on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view line)
{
    auto& state = State();
    // The switch and the threshold apply to stderr alone; sinks get lines of every level.
    if (state.stderrEnabled && level >= state.stderrThreshold) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    // A sink may detach another while we write: walk a copy.
    const auto sinks = state.sinks;
    // The lookup skips a sink detached during this walk, whose pointer may be dangling by then.
    // One attached meanwhile gets the next line.
    for (auto* sink : sinks) {
        if (std::find(state.sinks.begin(), state.sinks.end(), sink) != state.sinks.end())
            sink->Write(level, line);
    }
}

LogAttachment Log::Attach(LogSink& sink)
{
    State().sinks.push_back(&sink);
    return LogAttachment(&sink);
}

void Log::SetStderrEnabled(bool enabled)
{
    State().stderrEnabled = enabled;
}

void Log::SetStderrThreshold(LogLevel lowest)
{
    State().stderrThreshold = lowest;
}

void Log::Detach(LogSink* sink)
{
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogAttachment& LogAttachment::operator=(LogAttachment&& other) noexcept
{
    // Without this test, assigning an attachment to itself would detach its sink.
    if (this != &other) {
        Reset();
        _sink = other._sink;
        other._sink = nullptr;
    }
    return *this;
}

void LogAttachment::Reset()
{
    if (_sink != nullptr)
        Log::Detach(_sink);
    _sink = nullptr;
}

} // namespace engine

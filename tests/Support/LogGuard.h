#pragma once

#include "Engine/Core/CaptureLogSink.h"
#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Fails the running test on any error log line it was not told to expect, and keeps every
// line for exact assertions.
class LogGuard : public engine::LogSink {
public:
    LogGuard();
    ~LogGuard() override;

    void ExpectError(std::string line) { _expectedErrors.push_back(std::move(line)); }
    // Lines whose text starts with this prefix are expected errors.
    void ExpectErrorPrefix(std::string prefix) { _expectedPrefixes.push_back(std::move(prefix)); }
    void Write(engine::LogLevel level, std::string_view line) override;

    const engine::CaptureLogSink& Captured() const { return _capture; }
    bool Contains(std::string_view line) const { return _capture.Contains(line); }
    std::vector<std::string> Lines() const { return _capture.Lines(); }

private:
    engine::CaptureLogSink _capture;
    std::vector<std::string> _expectedErrors;
    std::vector<std::string> _expectedPrefixes;
    engine::LogAttachment _attachment;
};

} // namespace testing_support

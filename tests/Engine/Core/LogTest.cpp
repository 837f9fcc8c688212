/*
 * Checks that the threshold for stderr filters only what is printed there, while an attached sink
 * receives lines of every level.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/CaptureLogSink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(Log, TheTerminalShowsWhatReachesItsThresholdAndSinksGetEveryLine)
{
    const struct {
        LogLevel threshold;
        std::string printed;
    } cases[] = {
        {LogLevel::Info, "an info\na warning\nan error\n"},
        {LogLevel::Warning, "a warning\nan error\n"},
        {LogLevel::Error, "an error\n"},
    };
    for (const auto& c : cases) {
        // A new sink for each case starts without lines, so those of the case before cannot be
        // counted again.
        engine::CaptureLogSink sink; // attached while it lives
        Log::SetStderrThreshold(c.threshold);
        testing::internal::CaptureStderr();
        Log::Info("an info");
        Log::Warning("a warning");
        Log::Error("an error");
        const std::string printed = testing::internal::GetCapturedStderr();
        // The threshold is shared by the whole process, so it is put back before the checks and
        // later tests find it at Info.
        Log::SetStderrThreshold(LogLevel::Info);
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(sink.Lines(), (std::vector<std::string> {"an info", "a warning", "an error"}));
    }
}

} // namespace

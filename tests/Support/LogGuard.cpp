/*
 * Fails the running test, through Write, for each error line that equals no expected text and
 * starts with no expected prefix.
 */
#include "tests/Support/LogGuard.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

// The attachment is the last member, so it is made after the lists that Write reads and destroyed
// before them.
LogGuard::LogGuard() : _attachment(engine::Log::Attach(*this)) {}

LogGuard::~LogGuard() = default;

void LogGuard::Write(engine::LogLevel level, std::string_view line)
{
    if (level != engine::LogLevel::Error)
        return;
    const bool expected =
        std::find(_expectedErrors.begin(), _expectedErrors.end(), line) != _expectedErrors.end() ||
        std::any_of(_expectedPrefixes.begin(), _expectedPrefixes.end(),
                    [&](const std::string& prefix) { return line.substr(0, prefix.size()) == prefix; });
    if (!expected)
        ADD_FAILURE() << "unexpected error log line: " << line;
}

} // namespace testing_support

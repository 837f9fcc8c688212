/*
 * Checks which addresses the opener accepts and how it hands them to an external program.
 * IsOpenable is tested on plain strings, while Open is run with a harmless program, a recording
 * script and a path that does not exist.
 */
#include "Engine/Platform/UrlOpener.h"
#include "tests/Support/LogGuard.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using engine::UrlOpener;

// The scheme may be in capitals, but a host must follow it, and a space, a line break or a leading
// dash rules the address out.
TEST(UrlOpener, OpensOnlyWebAddresses)
{
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com/help", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c&d=e", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
}

TEST(UrlOpener, RefusesOtherSchemesWithALogLine)
{
    testing_support::LogGuard log;
    // This program would start and succeed, so a false result can only come from the refusal.
    UrlOpener opener("/bin/true");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("url: refused to open \"file:///etc/passwd\": only http and https addresses are opened"));
}

// The opener gets the address as one argument, untouched by any shell.
TEST(UrlOpener, StartsTheOpenerWithTheAddressAsItsOnlyArgument)
{
    testing_support::LogGuard log;
    testing_support::TempDir dir;
    const auto script = dir / "opener";
    const auto record = dir / "arguments";
    // The script writes the argument count and each argument to a temporary file, then renames it,
    // so the record never appears half written.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << record.string() << ".tmp\nmv "
                          << record.string() << ".tmp " << record.string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const std::string url = "https://example.com/a?x=$(touch%20pwned)&y=`id`;z";
    EXPECT_TRUE(UrlOpener(script.string()).Open(url));
    // Polls for up to 200 * 10 ms = 2 s for the script to finish.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(record); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::stringstream arguments;
    arguments << std::ifstream(record).rdbuf();
    EXPECT_EQ(arguments.str(), "1|" + url + "|");
}

TEST(UrlOpener, ReportsAnOpenerThatCannotStart)
{
    testing_support::LogGuard log;
    log.ExpectError("url: could not start /nonexistent/opener for https://example.com");
    EXPECT_FALSE(UrlOpener("/nonexistent/opener").Open("https://example.com"));
}

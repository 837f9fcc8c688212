#include "Engine/Core/FileLogSink.h"
#include "Engine/Core/Log.h"
#include "tests/Support/Fifo.h"
#include "tests/Support/LogTimePrefix.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using engine::FileLogSink;
using engine::Log;

namespace {

std::string ReadPlain(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file's lines with the time prefix checked and taken off; "earlier" lines have none.
std::vector<std::string> LoggedLines(const std::filesystem::path& path, std::size_t earlier = 0)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadPlain(path));
    for (std::string line; std::getline(in, line);) {
        if (lines.size() >= earlier) {
            EXPECT_TRUE(testing_support::HasLogTimePrefix(line)) << line;
            if (testing_support::HasLogTimePrefix(line))
                line.erase(0, testing_support::kLogTimePrefix.size());
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(FileLogSink, AppendsEachLineAndFlushesItAtOnce)
{
    testing_support::TempDir dir;
    const auto path = dir / "kelo.log";
    std::ofstream(path) << "earlier run\n";

    FileLogSink sink(path);
    ASSERT_TRUE(sink.OpenResult().ok) << sink.OpenResult().message;
    const auto attachment = Log::Attach(sink);
    Log::Info("first line");
    Log::Warning("second: with \"quotes\"");

    // Read while the sink is still open: nothing may wait in a buffer. Each line is as logged,
    // after its time.
    EXPECT_EQ(
        LoggedLines(path, 1), (std::vector<std::string> {"earlier run", "first line", "second: with \"quotes\""}));
}

TEST(FileLogSink, AFullFileIsRotatedKeepingTwoOlderOnes)
{
    testing_support::TempDir dir;
    const auto path = dir / "kelo.log";
    // Each line takes its 24-byte time prefix, 6 bytes and a newline: three fit in 100 bytes.
    constexpr std::uintmax_t kLimit = 100;
    {
        FileLogSink sink(path, kLimit);
        for (int i = 0; i < 10; ++i)
            sink.Write(engine::LogLevel::Info, "line " + std::to_string(i));
    }
    const struct {
        const char* file;
        std::vector<std::string> lines;
    } expected[] = {
        {"kelo.log", {"line 9"}},
        {"kelo.log.1", {"line 6", "line 7", "line 8"}},
        {"kelo.log.2", {"line 3", "line 4", "line 5"}},
    };
    for (const auto& file : expected) {
        EXPECT_EQ(LoggedLines(dir / file.file), file.lines) << file.file;
        EXPECT_LE(std::filesystem::file_size(dir / file.file), kLimit) << file.file;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "kelo.log.3"));

    // A file already full when opened is rotated before the first line.
    std::ofstream(path, std::ios::trunc) << std::string(kLimit, 'x') << "\n";
    FileLogSink sink(path, kLimit);
    sink.Write(engine::LogLevel::Info, "fresh");
    EXPECT_EQ(LoggedLines(path), (std::vector<std::string> {"fresh"}));
    EXPECT_EQ(ReadPlain(dir / "kelo.log.1"), std::string(kLimit, 'x') + "\n");
    EXPECT_EQ(LoggedLines(dir / "kelo.log.2"), (std::vector<std::string> {"line 6", "line 7", "line 8"}));
}

TEST(FileLogSink, ReportsAFileItCannotOpenAndDropsLines)
{
    testing_support::TempDir dir;
    // The parent folder does not exist, and the sink must not create it, as the last check shows.
    FileLogSink sink(dir / "missing" / "kelo.log");
    EXPECT_FALSE(sink.OpenResult().ok);
    EXPECT_NE(sink.OpenResult().message.find("kelo.log"), std::string::npos);
    sink.Write(engine::LogLevel::Info, "dropped");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FileLogSink, RefusesWhatIsNotARegularFileWithoutWaitingOnIt)
{
    testing_support::TempDir dir;
    const auto fifo = dir / "kelo.log";
    testing_support::Fifo::Make(fifo);
    // Opening a fifo can block until the other end is opened, so the sink runs under a helper that
    // expects a prompt return.
    testing_support::Fifo::ExpectReturnsPromptly({fifo}, [&] {
        FileLogSink sink(fifo);
        EXPECT_FALSE(sink.OpenResult().ok);
        // Without a reader at the other end, opening it to write fails at once.
        EXPECT_NE(sink.OpenResult().message.find(fifo.string()), std::string::npos) << sink.OpenResult().message;
        sink.Write(engine::LogLevel::Info, "dropped");
    });
    // Refusing the path must leave the fifo there, not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

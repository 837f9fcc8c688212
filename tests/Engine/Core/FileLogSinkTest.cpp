/*
 * Checks the log sink that writes to a file: lines are added after existing content and can be
 * read back at once. A path it cannot use is reported through OpenResult, after which writes are
 * dropped without creating anything.
 */
#include "Engine/Core/FileLogSink.h"
#include "Engine/Core/Log.h"
#include "tests/Support/Fifo.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using engine::FileLogSink;
using engine::Log;

namespace {

std::string ReadPlain(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(FileLogSink, AppendsEachLineAndFlushesItAtOnce)
{
    testing_support::TempDir dir;
    const auto path = dir / "kelo.log";
    std::ofstream(path) << "earlier run\n";

    FileLogSink sink(path);
    ASSERT_TRUE(sink.OpenResult().ok) << sink.OpenResult().message;
    // Declared after the sink and so destroyed before it, which detaches the log while the sink
    // still exists.
    const auto attachment = Log::Attach(sink);
    Log::Info("first line");
    Log::Warning("second: with \"quotes\"");

    // Read while the sink is still open: nothing may wait in a buffer.
    EXPECT_EQ(ReadPlain(path), "earlier run\nfirst line\nsecond: with \"quotes\"\n");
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

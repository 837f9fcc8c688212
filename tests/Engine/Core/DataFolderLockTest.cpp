/*
 * Exercises the exclusive lock on a data folder: one holder at a time, how long a taker waits, and
 * what each way of not getting it reports. Rivals live in the same process or in a forked child,
 * since the lock has to pass on both when its holder releases it and when the holder's process
 * ends.
 */
#include "Engine/Core/DataFolderLock.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::DataFolderLock;
using namespace std::chrono_literals;

TEST(DataFolderLock, OneHolderAtATimeAndTheNextTakesItOnceReleased)
{
    testing_support::TempDir data;
    auto first = DataFolderLock::Take(data.Path(), 0ms);
    ASSERT_EQ(first.status, DataFolderLock::Status::Taken) << first.message;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / DataFolderLock::kFileName));

    const auto start = std::chrono::steady_clock::now();
    const auto second = DataFolderLock::Take(data.Path(), 200ms);
    EXPECT_EQ(second.status, DataFolderLock::Status::Busy);
    EXPECT_FALSE(second.lock);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms) << "gave up before its patience ran out";

    int asked = 0;
    // The callback answers true on its second call, which ends the wait with GaveUp long before
    // the ten seconds are over.
    const auto impatient = DataFolderLock::Take(data.Path(), 10s, [&] { return ++asked == 2; });
    EXPECT_EQ(impatient.status, DataFolderLock::Status::GaveUp);
    EXPECT_EQ(asked, 2);

    first.lock.reset();
    EXPECT_EQ(DataFolderLock::Take(data.Path(), 0ms).status, DataFolderLock::Status::Taken);
}

TEST(DataFolderLock, AWaitingTakerGetsTheLockWhenAnotherProcessLetsGoOrIsKilled)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exits");
        testing_support::TempDir data;
        // The child writes one byte once it holds the lock, so the parent's first try cannot run
        // before the lock is taken.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto held = DataFolderLock::Take(data.Path(), 0ms);
            if (held.status != DataFolderLock::Status::Taken || ::write(ready[1], "1", 1) != 1)
                ::_exit(3);
            if (killed)
                ::pause();
            ::usleep(300'000);
            ::_exit(0);
        }
        ::close(ready[1]);
        // With the parent's own write end closed, a child that exits before writing makes this
        // read return 0 instead of blocking.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // The child still holds the lock here: it sleeps 300 ms after its byte, or pauses until it
        // is killed.
        EXPECT_EQ(DataFolderLock::Take(data.Path(), 0ms).status, DataFolderLock::Status::Busy);
        if (killed)
            ::kill(child, SIGKILL);
        const auto taken = DataFolderLock::Take(data.Path(), 5s);
        EXPECT_EQ(taken.status, DataFolderLock::Status::Taken) << taken.message;
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

TEST(DataFolderLock, AFolderThatIsNotThereIsAFailureNamingTheFile)
{
    testing_support::TempDir data;
    const auto missing = DataFolderLock::Take(data / "gone", 1s);
    EXPECT_EQ(missing.status, DataFolderLock::Status::Failed);
    EXPECT_NE(missing.message.find("gone/.lock: No such file or directory"), std::string::npos) << missing.message;
}

} // namespace

/*
 * Kills a process in the middle of library operations and checks that what remains on disk is
 * complete. Each trial writes a sample motion, forks a child that renames, duplicates and deletes
 * without end, waits for a byte on a pipe that says one round is done, and sends SIGKILL after a
 * random delay. The parent then reads the listed motions and the trash from the same folder and
 * compares them with the sample.
 */
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kelo::MotionLibrary;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

int Trials()
{
    // Text that is not a number gives 0 from atoi, and then no trial runs at all.
    const char* configured = std::getenv("KELO_CRASH_TRIALS");
    return configured ? std::atoi(configured) : 300;
}

// One round of what the child repeats: rename the motion, duplicate it, delete the copy.
bool Round(MotionLibrary& library, long n)
{
    // The name alternates so that each rename really changes the document: round 0 gives "A",
    // round 1 gives "B".
    if (!library.Rename("my_motion", n % 2 == 0 ? "A" : "B"))
        return false;
    const auto copy = library.Duplicate("my_motion");
    return copy && library.Delete(copy.folder);
}

[[noreturn]] void RoundsForever(MotionLibrary& library, int ready)
{
    // The child leaves through _exit, also on an exception. A normal return or exit would run the
    // test framework's code and destructors a second time, in a process that shares the scratch
    // folder with the parent. The codes 3, 4 and 5 tell a failed round, a failed pipe write and an
    // exception apart in the parent's message.
    try {
        for (long n = 0;; ++n) {
            if (!Round(library, n))
                ::_exit(3);
            if (n == 0 && ::write(ready, "1", 1) != 1)
                ::_exit(4);
        }
    } catch (...) {
        ::_exit(5);
    }
}

// A motion as the sample wrote it, under one of the names the rounds give.
::testing::AssertionResult IsWhole(const fs::path& folder, const std::string& document,
    const std::vector<std::string>& names, const kelo::MotionInfo& sample)
{
    const auto read = QuarnMotionFolder::Read(
        QuarnMotionFolder::DocumentPath(folder, document), QuarnMotionFolder::ImagesFolder(folder));
    if (read.status != QuarnMotionFolder::Status::Loaded)
        return ::testing::AssertionFailure() << folder << ": " << read.message;
    if (std::find(names.begin(), names.end(), read.motion->Name()) == names.end())
        return ::testing::AssertionFailure() << folder << " is named " << read.motion->Name();
    const auto timeline = read.motion->FindTimeline(0);
    // The sample must have a timeline 0, with a picture in each scene, since both are used without
    // a check.
    const auto expected = sample.FindTimeline(0);
    if (!timeline || timeline->SceneCount() != expected->SceneCount())
        return ::testing::AssertionFailure() << folder << ": not the sample's scenes";
    for (int i = 0; i < timeline->SceneCount(); ++i) {
        const auto& picture = timeline->GetSceneInfo(i)->Texture();
        if (!picture || !(*picture == *expected->GetSceneInfo(i)->Texture()))
            return ::testing::AssertionFailure() << folder << ": picture of scene " << i << " missing or changed";
    }
    return ::testing::AssertionSuccess();
}

TEST(MotionLibraryCrash, AKilledRenameOrDuplicateLeavesOldOrNewStateAndNoHalfMadeMotion)
{
    const auto sample = MotionSamples::Motion(3);
    // One round is timed in a folder of its own, so that the delays below fit the speed of the
    // machine.
    const auto timeOfOneRound = [&] {
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        EXPECT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Round(library, 0));
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }();
    // The fixed seed repeats the same random draws on each run, though the moment a kill lands
    // still depends on timing.
    std::mt19937 random(20261223);
    for (int trial = 0; trial < Trials(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        // The parent must close its own copy of the write end before it reads. Otherwise a child
        // that died early would leave the read waiting forever instead of returning 0.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            RoundsForever(library, ready[1]);
        ::close(ready[1]);
        // Waiting for the first round also settles the name: from then on the motion is "A" or "B"
        // and no longer has the sample's own name. The kill then comes 0 to 3 round times later,
        // so it can hit any step of a round.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child failed before its first round";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, 3 * timeOfOneRound.count())(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through one of its own exit codes was not killed, and its trial would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;

        // Every motion listed is whole: the renamed one, or a copy that was not yet deleted.
        for (const auto& entry : library.List()) {
            ASSERT_TRUE(entry.readable) << entry.message;
            if (entry.folder == "my_motion")
                EXPECT_TRUE(IsWhole(library.FolderOf("my_motion"), "my_motion", {"A", "B"}, *sample));
            else
                EXPECT_TRUE(IsWhole(library.FolderOf(entry.folder), entry.folder, {"A 2", "B 2"}, *sample));
        }
        // A trashed motion keeps the document name of its old folder, so the path comes from the
        // entry and the document from the folder.
        for (const auto& deleted : library.Trash())
            EXPECT_TRUE(IsWhole(library.TrashFolder() / deleted.entry, deleted.folder, {"A 2", "B 2"}, *sample));
        // The rounds delete only copies, so the motion itself has to be there wherever the kill
        // fell.
        EXPECT_TRUE(library.Find("my_motion"));
    }
}

} // namespace

/*
 * Kills a process in the middle of saving and checks that the folder still holds one of two known
 * motions whole. A forked child writes the two motions in turn without end and reports its first
 * finished save through a pipe. The parent waits for that byte, sleeps a random time, sends
 * SIGKILL and reads the folder back. The trials share one folder, so each child also starts from
 * whatever the previous kill left. A last, undisturbed save must then leave no stray files.
 */
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/KilledWhileWorking.h"
#include "tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;
using testing_support::ScratchFolder;

// Pictures are compared by their pixels: a save gives a picture a new name rather than write
// over a file a killed save left, so names may change from one save to the next.
bool SameMotion(const kelo::MotionInfo& a, const kelo::MotionInfo& b)
{
    // Only timeline 0 is compared, and a motion without one never counts as the same, not even as
    // itself.
    const auto ta = a.FindTimeline(0);
    const auto tb = b.FindTimeline(0);
    if (a.Name() != b.Name() || !ta || !tb || ta->Repeat() != tb->Repeat() || ta->SceneCount() != tb->SceneCount())
        return false;
    for (int i = 0; i < ta->SceneCount(); ++i) {
        const auto sa = ta->GetSceneInfo(i);
        const auto sb = tb->GetSceneInfo(i);
        const auto* ca = dynamic_cast<const kelo::QuarnControlInfo*>(sa->ControlInfo.get());
        const auto* cb = dynamic_cast<const kelo::QuarnControlInfo*>(sb->ControlInfo.get());
        // Play times and poses are compared exactly, without a tolerance, so a value that changed
        // at all on its way through the file counts as a different motion.
        if (sa->PlayTime != sb->PlayTime || !ca || !cb || ca->Pose != cb->Pose || !sa->Texture() || !sb->Texture()
            || !(*sa->Texture() == *sb->Texture()))
            return false;
    }
    return true;
}

int Trials()
{
    return testing_support::CrashTrials(300);
}

// Saves the two motions alternately until killed; reports the end of the first save on `ready`.
[[noreturn]] void SaveForever(const fs::path& folder, const kelo::MotionInfo& a, const kelo::MotionInfo& b, int ready)
{
    try {
        // Even rounds write a and odd rounds b, so the save reported on the pipe is one of a, and
        // the kill falls at the earliest while b is being written.
        for (long n = 0;; ++n) {
            // A failed save ends the child with its own exit code. The parent then finds a process
            // that exited instead of one killed by a signal, and prints the status. _exit skips
            // the exit handlers and stream flushes that the child inherited from the test process.
            if (!QuarnMotionFolder::Write(folder, "my_motion", n % 2 == 0 ? a : b))
                ::_exit(3);
            if (n == 0 && ::write(ready, "1", 1) != 1)
                ::_exit(4);
        }
    } catch (...) {
        ::_exit(5);
    }
}

std::chrono::microseconds TimeOfOneSave(const kelo::MotionInfo& motion)
{
    // Measured in a scratch folder of its own, so the folder under test stays untouched before the
    // first trial.
    ScratchFolder scratch;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(QuarnMotionFolder::Write(scratch / "m", "my_motion", motion));
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

struct CrashCase {
    const char* name;
    bool sharedNames; // the second motion's first three pictures have the first one's names

    // GoogleTest finds this friend by argument type and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }
};

class QuarnMotionFolderCrash : public ::testing::TestWithParam<CrashCase> { };

TEST_P(QuarnMotionFolderCrash, AKilledSaveLeavesOneOfTheTwoMotionsWhole)
{
    ScratchFolder data;
    const auto folder = data / "save/quarn/my_motion";
    const auto a = MotionSamples::Motion(3, 0, false);
    const auto b = MotionSamples::Motion(4, 10, true);
    for (int i = 0; GetParam().sharedNames && i < 3; ++i)
        b->FindTimeline(0)->GetSceneInfo(i)->ImageFilename = MotionSamples::Name(i);
    // Kill anywhere in the first few saves after the first one completed.
    const auto window = 3 * std::max(TimeOfOneSave(*a), TimeOfOneSave(*b)).count();
    // The fixed seed repeats the same delays in each run; where a delay lands within a save still
    // depends on the machine. With a slower save of 2 ms the window is 6000, so delays run from 0
    // to 6000 microseconds.
    std::mt19937 random(20240303);
    int sawA = 0;
    int sawB = 0;
    for (int trial = 0; trial < Trials(); ++trial) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(folder, *a, *b, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // instead of waiting forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child failed before its first save";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, window)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;

        const auto read = QuarnMotionFolder::Read(
            QuarnMotionFolder::DocumentPath(folder, "my_motion"), QuarnMotionFolder::ImagesFolder(folder));
        ASSERT_EQ(read.status, QuarnMotionFolder::Status::Loaded) << "trial " << trial << ": " << read.message;
        const bool isA = SameMotion(*read.motion, *a);
        const bool isB = SameMotion(*read.motion, *b);
        ASSERT_TRUE(isA || isB) << "trial " << trial << " left a motion that is neither";
        sawA += isA;
        sawB += isB;
    }
    // With few trials chance alone could show just one of the motions, so seeing both is asked for
    // only from 50 trials on.
    if (Trials() >= 50) {
        EXPECT_GT(sawA, 0);
        EXPECT_GT(sawB, 0);
    }
    // The next save tidies whatever the kill left: one file per scene, each named by it.
    ASSERT_TRUE(QuarnMotionFolder::Write(folder, "my_motion", *a));
    std::set<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(QuarnMotionFolder::ImagesFolder(folder)))
        pictures.insert(entry.path().filename().string());
    std::set<std::string> named;
    for (int i = 0; i < 3; ++i)
        named.insert(a->FindTimeline(0)->GetSceneInfo(i)->ImageFilename);
    EXPECT_EQ(named.size(), 3u);
    EXPECT_EQ(pictures, named);
    // Two entries remain, the document and the image folder; a leftover temporary file or folder
    // would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Names, QuarnMotionFolderCrash,
    ::testing::Values(CrashCase {"DistinctNames", false}, CrashCase {"SharedNames", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

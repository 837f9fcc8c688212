#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataFolderLock.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/KilledWhileWorking.h"
#include "tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kelo::MotionLibrary;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

int Trials()
{
    return testing_support::CrashTrials(300);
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

// The names a round's copy can have: "A 2" or "B 2", or the next free number past the copies
// a writer killed before deleting its copy left in the library.
std::vector<std::string> CopyNames(const MotionLibrary& library)
{
    std::set<std::string> left;
    for (const auto& entry : library.List())
        if (entry.folder != "my_motion")
            left.insert(entry.name);
    std::vector<std::string> names;
    for (const std::string letter : {"A", "B"}) {
        int number = 2;
        names.push_back(letter + " 2");
        while (left.contains(names.back()))
            names.push_back(letter + " " + std::to_string(++number));
    }
    return names;
}

// Every motion listed is whole: the renamed one, or a copy that was not yet deleted.
void ExpectRoundsLeftWholeMotions(const MotionLibrary& library, const kelo::MotionInfo& sample)
{
    const auto copyNames = CopyNames(library);
    for (const auto& entry : library.List()) {
        ASSERT_TRUE(entry.readable) << entry.message;
        if (entry.folder == "my_motion")
            EXPECT_TRUE(IsWhole(library.FolderOf("my_motion"), "my_motion", {"A", "B"}, sample));
        else
            EXPECT_TRUE(IsWhole(library.FolderOf(entry.folder), entry.folder, copyNames, sample));
    }
    for (const auto& deleted : library.Trash())
        EXPECT_TRUE(IsWhole(library.TrashFolder() / deleted.entry, deleted.folder, copyNames, sample));
    EXPECT_TRUE(library.Find("my_motion"));
}

TEST(MotionLibraryCrash, AKilledRenameOrDuplicateLeavesOldOrNewStateAndNoHalfMadeMotion)
{
    const auto sample = MotionSamples::Motion(3);
    const auto timeOfOneRound = [&] {
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        EXPECT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Round(library, 0));
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }();
    std::mt19937 random(20261223);
    for (int trial = 0; trial < Trials(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            RoundsForever(library, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child failed before its first round";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, 3 * timeOfOneRound.count())(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << status;

        ExpectRoundsLeftWholeMotions(library, *sample);
    }
}

// Two writers on one data folder, each taking the folder's lock for a round as kelo's commands
// do: neither ever writes while the other holds it, and killed at any moment they leave whole
// motions and nothing half-built once the next writer has taken the lock.
TEST(MotionLibraryCrash, TwoWritersTakeTurnsAndKilledLeaveNothingHalfMade)
{
    using namespace std::chrono_literals;
    const auto sample = MotionSamples::Motion(3);
    std::mt19937 random(20270104);
    for (int trial = 0; trial < Trials() / 10; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        const auto holder = data / "holder";
        const auto writeInTurns = [&](char id) {
            return [&, id](int ready) {
                for (long n = 0;; ++n) {
                    // A command ends between its writes, long enough for the other, which
                    // looks for the lock every 50 ms, to get its turn even on a loaded machine.
                    ::usleep(60'000);
                    const auto held = engine::DataFolderLock::Take(data.Path(), 10s);
                    if (!held.lock)
                        ::_exit(6);
                    library.RemoveBuildingLeftovers();
                    if (!engine::AtomicFile::WriteAtomically(holder, std::string(1, id)) || !Round(library, n))
                        ::_exit(3);
                    if (engine::AtomicFile::ReadFile(holder, 1).bytes != std::string(1, id))
                        ::_exit(7); // the other wrote while this one held the lock
                    if (n == 0 && ::write(ready, "1", 1) != 1)
                        ::_exit(4);
                }
            };
        };
        // Both started, then killed one after the other at random moments.
        std::array<pid_t, 2> children {};
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                writeInTurns(static_cast<char>('a' + i))(started[1]);
                ::_exit(0);
            }
        }
        ::close(started[1]);
        char bytes[2];
        ASSERT_EQ(::read(started[0], bytes, 1), 1);
        ASSERT_EQ(::read(started[0], bytes + 1, 1), 1) << "the second writer never got a turn";
        ::close(started[0]);
        for (const pid_t child : children) {
            // Anywhere in a writer's turn and the pause after it.
            ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, 80'000)(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status)) << "a writer stopped by itself with " << status;
        }

        const auto next = engine::DataFolderLock::Take(data.Path(), 0ms);
        ASSERT_TRUE(next.lock) << "a killed writer still holds the lock";
        library.RemoveBuildingLeftovers();
        ExpectRoundsLeftWholeMotions(library, *sample);
        for (const auto& entry : fs::directory_iterator(library.MotionsFolder()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

// Exports to new folders one after another until killed: every folder there is a whole
// motion, nothing half-made is visible, and the killed one's retry is not refused.
TEST(MotionLibraryCrash, AKilledExportLeavesItsTargetAsItWasAndItsRetryWorks)
{
    const auto sample = MotionSamples::Motion(3);
    const auto timeOfOneExport = [&] {
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        EXPECT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(kelo::MotionExchange::Export(library, "my_motion", data / "out/copy-0"));
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    }();
    std::mt19937 random(20270105);
    for (int trial = 0; trial < Trials() / 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        testing_support::ScratchFolder data;
        MotionLibrary library(data.Path());
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        const auto out = data / "out";
        const auto target = [&](long n) { return out / ("copy-" + std::to_string(n)); };
        ASSERT_TRUE(testing_support::KilledWhileWorking(
            [&](int ready) {
                for (long n = 0;; ++n) {
                    if (!kelo::MotionExchange::Export(library, "my_motion", target(n)))
                        ::_exit(3);
                    if (n == 0 && ::write(ready, "1", 1) != 1)
                        ::_exit(4);
                }
            },
            3 * timeOfOneExport, random));

        long made = 0;
        for (const auto& entry : fs::directory_iterator(out)) {
            const auto name = entry.path().filename().string();
            if (name.starts_with("."))
                continue;
            ++made;
            EXPECT_TRUE(IsWhole(entry.path(), name, {"Oh! My motion!"}, *sample));
        }
        // The export the kill stopped, tried again.
        const auto retried = kelo::MotionExchange::Export(library, "my_motion", target(made));
        ASSERT_TRUE(retried) << retried.message;
        EXPECT_TRUE(IsWhole(target(made), target(made).filename().string(), {"Oh! My motion!"}, *sample));
        for (const auto& entry : fs::directory_iterator(out))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left beside: " << entry.path();
    }
}

} // namespace

/*
 * Kills a child process while it exports, imports and deletes a motion in a loop, then checks that
 * the disk holds only whole results. In each trial the parent first completes one round itself,
 * which leaves a good file in place and measures how long a round takes. After the kill the
 * exported file must unpack, and each motion the library lists must load with its three scenes and
 * their pictures.
 */
#include "Quarn/Scripts/MotionArchive.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/KilledWhileWorking.h"
#include "tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kelo::MotionArchive;
using kelo::MotionExchange;
using kelo::MotionLibrary;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

int Trials()
{
    return testing_support::CrashTrials(200);
}

// One round of what the child repeats: export the motion as one file over the last one, import
// the file as a new motion, delete that.
bool Round(MotionLibrary& library, const fs::path& file)
{
    // Replace is needed because from the second round on the file of the round before is still
    // there.
    if (!MotionExchange::Export(library, "my_motion", file, MotionArchive::Existing::Replace))
        return false;
    const auto imported = MotionExchange::Import(library, file);
    // Deleting the import brings the library back to one motion, so rounds can repeat without
    // growing it. After a failed import the && skips the delete.
    return imported && library.Delete(imported.folder);
}

::testing::AssertionResult HasTheSamplesScenes(const fs::path& folder, const std::string& document, int scenes)
{
    const auto read = QuarnMotionFolder::Read(
        QuarnMotionFolder::DocumentPath(folder, document), QuarnMotionFolder::ImagesFolder(folder));
    // The status is checked first, since the motion is used only after a successful load.
    if (read.status != QuarnMotionFolder::Status::Loaded)
        return ::testing::AssertionFailure() << folder << ": " << read.message;
    const auto timeline = read.motion->FindTimeline(0);
    if (!timeline || timeline->SceneCount() != scenes)
        return ::testing::AssertionFailure() << folder << ": not the sample's scenes";
    for (int i = 0; i < scenes; ++i)
        if (!timeline->GetSceneInfo(i)->Texture())
            return ::testing::AssertionFailure() << folder << ": picture of scene " << i << " missing";
    return ::testing::AssertionSuccess();
}

TEST(MotionArchiveCrash, AKilledExportOrImportLeavesTheOldOrTheNewFileAndNoHalfMadeMotion)
{
    const auto sample = MotionSamples::Motion(3);
    // The fixed seed repeats the same random draws in each run, though where a kill lands still
    // depends on the machine's timing.
    std::mt19937 random(20270104);
    for (int trial = 0; trial < Trials(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // A new folder for each trial, so that what one kill leaves behind cannot affect the next.
        testing_support::ScratchFolder data;
        MotionLibrary library(data / "data");
        ASSERT_TRUE(QuarnMotionFolder::Write(library.FolderOf("my_motion"), "my_motion", *sample));
        const auto file = data / "pick.kelo";
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Round(library, file));
        const auto round
            = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(testing_support::KilledWhileWorking(
            [&](int ready) {
                // The loop has no end of its own: the child stops by being killed, or by _exit
                // with 3 or 4 on a failure. _exit skips the exit handlers and buffers inherited
                // from the test process.
                for (long n = 0;; ++n) {
                    if (!Round(library, file))
                        ::_exit(3);
                    // Reports once, after the child's first complete round, that the work is under
                    // way.
                    if (n == 0 && ::write(ready, "1", 1) != 1)
                        ::_exit(4);
                }
            },
            3 * round, random));

        // The file is one the export finished: it unpacks whole.
        const auto unpacked = data / "unpacked";
        fs::create_directories(unpacked);
        const auto read = MotionArchive::Unpack(file, unpacked);
        ASSERT_TRUE(read) << read.message;
        // The document is called "pick" here because unpacking names it after the archive,
        // pick.kelo.
        EXPECT_TRUE(HasTheSamplesScenes(unpacked, "pick", 3));
        // Every motion listed is whole: the original, or an import not yet deleted.
        for (const auto& entry : library.List()) {
            ASSERT_TRUE(entry.readable) << entry.message;
            EXPECT_TRUE(HasTheSamplesScenes(library.FolderOf(entry.folder), entry.folder, 3));
        }
    }
}

} // namespace

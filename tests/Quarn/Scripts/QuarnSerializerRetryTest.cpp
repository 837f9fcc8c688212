/*
 * Sets write errors on engine::AtomicFile and checks how the serializer retries, counts, logs and
 * finally gives up edits it cannot store. A test adds scenes to the fixture's timeline, calls
 * Save, steps frames so that the write is attempted, and then compares the serializer's state, the
 * stored document and the log. Error lines are announced to the log before the step that causes
 * them. The fault stays in force until it is healed or replaced, so the document on disk keeps its
 * old content in between.
 */
#include "Engine/Core/AtomicFile.h"
#include "tests/Quarn/Scripts/SerializerFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testing_support::MotionSamples;
using testing_support::SerializerFixture;

// A disk that fills up and is freed again: every write into the data folder fails with the
// error while it is set.
class SerializerRetry : public SerializerFixture {
protected:
    void Fail(int error)
    {
        // The old fault ends before the next one is built, so two scoped faults never overlap when
        // a test goes from one error to another.
        _fault.reset();
        _fault.emplace([error](const fs::path&) { return error; });
    }
    void Heal() { _fault.reset(); }

    // One edit of the recording screen: a scene added and saved at the end of the frame.
    void Edit()
    {
        // The scene count serves as the seed: on an empty timeline three edits add the scenes of
        // seeds 0, 1 and 2.
        Timeline()->AddSceneInfo(MotionSamples::Scene(Timeline()->SceneCount()));
        serializer->Save();
        Step();
    }
    // Reads the file on disk and not the timeline, so a failed write shows as a count that lags
    // behind the edits.
    std::size_t StoredScenes() const { return DocumentJson()["_eventTimelineList"][0]["_sceneList"].size(); }
    // Steps whole seconds of frames.
    void Wait(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

private:
    // Empty means that writes go through. As a member it ends with the fixture object, so a test
    // that stops halfway leaves no fault behind for the next one.
    std::optional<engine::AtomicFile::ScopedWriteFault> _fault;
};

TEST_F(SerializerRetry, AFailedWriteIsTriedAgainEveryFewSecondsUntilTheDiskTakesIt)
{
    Step();
    // One scene reaches the disk before the fault. With the three failed edits below, the timeline
    // ends at 4 scenes while the file stays at 1.
    Edit();
    ASSERT_EQ(StoredScenes(), 1u);
    Fail(ENOSPC);
    log.ExpectErrorPrefix("motion not saved: cannot write ");
    const auto linesBefore = log.Lines().size();
    Edit();
    Edit();
    Edit();
    EXPECT_TRUE(serializer->IsFailing());
    EXPECT_EQ(serializer->UnsavedEdits(), 3);
    EXPECT_EQ(serializer->FailureCause(), "the disk is full");

    // Retries make no edit and say nothing new while the cause stays.
    const int writesBefore = saves;
    // The extra half second keeps the third retry inside the wait despite rounding to frames, and
    // is too short for a fourth. The counter goes up on failed attempts too, hence plus 3 with
    // nothing stored.
    Wait(3 * kelo::QuarnSerializer::kRetrySeconds + 0.5);
    EXPECT_EQ(saves, writesBefore + 3);
    EXPECT_EQ(serializer->UnsavedEdits(), 3);
    EXPECT_EQ(log.Lines().size(), linesBefore + 1) << "one line for the whole failure";

    // Another cause is logged once too.
    Fail(EROFS);
    // The new error is noticed at the next attempt, so one interval must pass before the cause and
    // the log change.
    Wait(kelo::QuarnSerializer::kRetrySeconds);
    EXPECT_EQ(serializer->FailureCause(), "the disk is read-only");
    EXPECT_EQ(log.Lines().size(), linesBefore + 2);

    Heal();
    // No edit is made after healing: the retry alone has to store the timeline and clear the
    // count.
    Wait(kelo::QuarnSerializer::kRetrySeconds);
    EXPECT_FALSE(serializer->IsFailing());
    EXPECT_EQ(serializer->UnsavedEdits(), 0);
    EXPECT_EQ(serializer->FailureCause(), "");
    EXPECT_EQ(StoredScenes(), 4u) << "what the strip holds, not only the last edit";
    EXPECT_EQ(log.Lines().back(), "motion saved again with the 3 edits that were waiting");

    // Nothing is tried once the writes succeed.
    const int writesAfter = saves;
    Wait(2 * kelo::QuarnSerializer::kRetrySeconds);
    EXPECT_EQ(saves, writesAfter);
}

TEST_F(SerializerRetry, TheScreensEndTriesOnceMoreAndLogsWhatIsLost)
{
    // One scene is stored before the fault and two edits follow it: a last write that works leaves
    // 1 + 2 = 3 scenes, one that fails leaves the 1 from before.
    const struct {
        const char* kind;
        bool healedBeforeTheEnd;
        std::size_t stored;
    } cases[] = {
        {"the disk was freed", true, 3},
        {"the disk is still full", false, 1},
    };
    log.ExpectErrorPrefix("motion not saved: cannot write ");
    for (const auto& c : cases) {
        // Without this the second case would load the scenes stored by the first, and its counts
        // would be off.
        fs::remove_all(data / "save");
        OpenScreen();
        Step();
        Edit();
        Fail(ENOSPC);
        Edit();
        Edit();
        const std::string lost = "lost 2 edits of \"Oh! My motion!\" that could not be saved: cannot write ";
        if (c.healedBeforeTheEnd)
            Heal();
        else
            log.ExpectErrorPrefix(lost);
        // Taken after the failed edits, so the difference is the single attempt made by the
        // shutdown itself.
        const int writesBefore = saves;
        world.Shutdown();
        EXPECT_EQ(saves, writesBefore + 1) << c.kind;
        EXPECT_EQ(StoredScenes(), c.stored) << c.kind;
        const auto lines = log.Lines();
        // Searching backwards from position 0 is a prefix test. The loss line has to be the last
        // one exactly when the disk was not freed.
        EXPECT_EQ(lines.back().rfind(lost, 0) == 0, !c.healedBeforeTheEnd) << c.kind << ": " << lines.back();
        Heal();
    }
}

TEST_F(SerializerRetry, GivenUpEditsAreLoggedOnceAndNotTriedAgain)
{
    Step();
    Fail(EACCES);
    log.ExpectErrorPrefix("motion not saved: cannot write ");
    Edit();
    EXPECT_FALSE(serializer->SaveBeforeLeaving()) << "the disk still refuses";
    EXPECT_EQ(serializer->FailureCause(), "the data folder may not be written");
    log.ExpectErrorPrefix("lost 1 edit of \"Oh! My motion!\" that could not be saved: cannot write ");
    // Giving up logs the loss here and sets the count to 0, which is why the shutdown further down
    // has nothing to add to the log.
    serializer->LoseUnsavedEdits();
    EXPECT_EQ(serializer->UnsavedEdits(), 0);
    // The fault is still set, so the true result comes from the empty count and not from a write
    // that worked.
    EXPECT_TRUE(serializer->SaveBeforeLeaving()) << "nothing is left to lose";
    const auto lines = log.Lines().size();
    world.Shutdown();
    EXPECT_EQ(log.Lines().size(), lines);
}

TEST_F(SerializerRetry, SavingSwitchedOffCountsAsFailing)
{
    // A directory at the document's path is no regular file, so the load refuses it and switches
    // saving off for the run.
    fs::create_directories(Document());
    log.ExpectErrorPrefix("motion left in place, saving is off for this run: ");
    Step();
    ASSERT_TRUE(serializer->IsSavingOff());
    EXPECT_TRUE(serializer->IsFailing());
    EXPECT_EQ(serializer->UnsavedEdits(), 0);
    EXPECT_EQ(serializer->FailureCause(), "the stored motion is left untouched (not a regular file)");
    EXPECT_TRUE(serializer->SaveBeforeLeaving()) << "no edit yet";
    Edit();
    Edit();
    // Edits are still counted with saving off, so leaving the screen can report how many are lost.
    EXPECT_EQ(serializer->UnsavedEdits(), 2);
    EXPECT_FALSE(serializer->SaveBeforeLeaving());
    log.ExpectErrorPrefix("lost 2 edits of \"Oh! My motion!\" that could not be saved: saving is off: ");
    world.Shutdown();
    EXPECT_TRUE(fs::is_directory(Document())) << "never written over";
}

TEST_F(SerializerRetry, TheWriteBackOfAMotionJustReadIsNoEdit)
{
    Step();
    SaveMotion(MotionSamples::Motion(2));
    // A second motion with the same document text, for the case that opens another folder while
    // the screen is up.
    Put(data / "save/quarn/other/other.quarn", Text(Document()));
    log.ExpectErrorPrefix("motion not saved: cannot write ");
    const struct {
        const char* kind;
        std::function<void()> read;
    } cases[] = {
        {"the first load",
            [this] {
                OpenScreen();
                Step();
            }},
        {"another motion opened", [this] { ASSERT_TRUE(serializer->Open("other")); }},
    };
    for (const auto& c : cases) {
        // The fault has to be set before the read, because the write under test is the one that
        // follows the load.
        Fail(ENOSPC);
        c.read();
        Step();
        EXPECT_TRUE(serializer->IsFailing()) << c.kind;
        EXPECT_EQ(serializer->UnsavedEdits(), 0) << c.kind;
        EXPECT_TRUE(serializer->SaveBeforeLeaving()) << c.kind << ": the disk holds what was read";
        Edit();
        // The failed write back is not counted in: the first real edit brings the count to 1, not
        // 2.
        EXPECT_EQ(serializer->UnsavedEdits(), 1) << c.kind;
        Heal();
        // One successful retry stores the waiting edit, so the next case starts with nothing
        // unsaved.
        Wait(kelo::QuarnSerializer::kRetrySeconds);
        ASSERT_FALSE(serializer->IsFailing()) << c.kind;
    }
}

} // namespace

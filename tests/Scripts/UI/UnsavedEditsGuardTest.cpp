/*
 * Checks what happens to motion edits that could not be saved when the user goes back, closes the
 * window, or quits with nobody there to answer. Edits are made by tapping the screen's own buttons
 * while a write fault simulates a full disk. Leaving then either retries the write and goes, or
 * puts up a dialog whose texts and outcome are checked. Each test compares the open screen with
 * the scenes really stored in the motion file, so a loss must be both announced and true on disk.
 */
#include "Scripts/UI/UnsavedEditsGuard.h"

#include "App/Screens/ControlScreen.h"
#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/LeaveGuard.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "tests/App/Screens/AppScreenFixture.h"
#include "tests/Support/Click.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

namespace kelo {
namespace {

namespace fs = std::filesystem;

// The Control screen headless over a data folder whose disk can be made to refuse every write.
class UnsavedEditsGuardTest : public testing_support::AppScreenFixture {
protected:
    // The optional holds the fault for as long as the disk is to be full: emplace starts it and
    // reset ends it. ENOSPC is the system's error for no space left, which the dialog words as
    // "the disk is full". The expected error is registered first because the refused saves will
    // log it.
    void FillTheDisk()
    {
        log.ExpectErrorPrefix("motion not saved: ");
        _full.emplace([](const fs::path&) { return ENOSPC; });
    }
    // Does nothing if the disk is already free, so it may be called twice.
    void FreeTheDisk() { _full.reset(); }

    void Tap(const std::string& name)
    {
        // The ASSERT below leaves only Tap, not the test that called it, so a missing button is
        // reported here by name and the test goes on.
        engine::GameObject* object = world.Find(name);
        ASSERT_NE(object, nullptr) << name;
        testing_support::Click(*object->GetComponent<engine::Button>());
        Step();
    }
    void AddScenes(int count)
    {
        for (int i = 0; i < count; ++i)
            Tap("Add Scene Button");
    }
    bool Asking() const { return world.Find("Confirm Dialog") != nullptr; }
    // The text of an object's own label, or of its child's.
    std::string Text(const std::string& name, const std::string& child = "") const
    {
        // A missing object or child gives "(no ...)" with the object's name, so a comparison fails
        // readably instead of following a null pointer.
        const engine::GameObject* object = world.Find(name);
        if (object != nullptr && !child.empty())
            object = object->Find(child);
        return object == nullptr ? "(no " + name + ")" : object->GetComponent<engine::Text>()->GetText();
    }
    // Reads the file itself and not the serializer's state, so it counts what would survive a
    // restart. If there is no file or it is not valid JSON, parse throws and the test fails.
    int StoredScenes() const
    {
        std::ifstream document(QuarnSerializer::MotionFolder(paths, QuarnSerializer::kDefaultName) / "my_motion.quarn");
        return static_cast<int>(nlohmann::json::parse(document)["_eventTimelineList"][0]["_sceneList"].size());
    }
    QuarnSerializer& Serializer() const { return *world.Find("Recording")->GetComponent<QuarnSerializer>(); }

private:
    std::optional<engine::AtomicFile::ScopedWriteFault> _full;
};

TEST_F(UnsavedEditsGuardTest, LeavingWithEditsTheDiskRefusesAsksToStayOrToLoseThem)
{
    Open();
    // Saved while the disk is still free. The next two scenes are refused, hence three cards on
    // screen, "2 edits" in the dialog and one scene in the file.
    AddScenes(1);
    FillTheDisk();
    AddScenes(2);
    Tap("Back");
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Text("Confirm Message"), "2 edits are not saved: the disk is full.\nLeave and lose them?");
    EXPECT_EQ(Text("Confirm Button", "Label"), "Leave, lose them");
    EXPECT_EQ(Text("Cancel Button", "Label"), "Stay");

    Tap("Cancel Button");
    EXPECT_FALSE(Asking());
    EXPECT_EQ(world.ActiveScreen(), ControlScreen::kName);
    EXPECT_EQ(world.Find("Timeline Content")->Children().size(), 3u) << "staying keeps every card";

    // Staying must not settle the matter: the next attempt to leave asks again.
    Tap("Back");
    ASSERT_TRUE(Asking());
    log.ExpectErrorPrefix("lost 2 edits of \"Oh! My motion!\" that could not be saved: ");
    Tap("Confirm Button");
    Step();
    EXPECT_EQ(world.ActiveScreen(), "Title");
    const auto lines = log.Lines();
    // The loss is logged when the user confirms, and must not be logged again when the screen is
    // torn down.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("lost "); }), 1)
        << "told once, when given up";
    EXPECT_EQ(StoredScenes(), 1);
}

TEST_F(UnsavedEditsGuardTest, ALeaveTriesTheWriteAgainFirstAndGoesWithoutAskingWhenItSucceeds)
{
    Open();
    // Filled before the first edit, so nothing is stored yet and both scenes counted at the end
    // come from the write made on leaving.
    FillTheDisk();
    AddScenes(2);
    // Freed before the next retry is due: the leave itself writes.
    FreeTheDisk();
    Tap("Back");
    EXPECT_FALSE(Asking());
    Step();
    EXPECT_EQ(world.ActiveScreen(), "Title");
    EXPECT_EQ(StoredScenes(), 2);
}

TEST_F(UnsavedEditsGuardTest, ACloseOfTheWindowIsAskedAboutLikeBack)
{
    Open();
    bool closed = false;
    // The callback stands for closing the window. It runs at once if nothing is unsaved, and
    // otherwise only after the dialog is confirmed.
    const auto close = [&] { engine::LeaveGuard::Leave(world, [&] { closed = true; }); };
    close();
    EXPECT_TRUE(closed) << "nothing unsaved";

    closed = false;
    FillTheDisk();
    AddScenes(1);
    close();
    EXPECT_FALSE(closed);
    ASSERT_TRUE(Asking());
    // A single edit also takes the singular wording.
    EXPECT_EQ(Text("Confirm Message"), "1 edit is not saved: the disk is full.\nLeave and lose it?");
    log.ExpectErrorPrefix("lost 1 edit of ");
    Tap("Confirm Button");
    EXPECT_TRUE(closed);
    // Edits given up no longer count as unsaved, so a later leave has nothing to ask about.
    EXPECT_EQ(Serializer().UnsavedEdits(), 0);
}

TEST_F(UnsavedEditsGuardTest, SavingSwitchedOffIsAskedAboutOnceThereAreEdits)
{
    // Creates a directory where the motion file belongs. The serializer cannot take it for a
    // stored motion, so it leaves it alone and turns saving off.
    fs::create_directories(QuarnSerializer::MotionFolder(paths, QuarnSerializer::kDefaultName) / "my_motion.quarn");
    log.ExpectErrorPrefix("motion left in place, saving is off for this run: ");
    Open();
    Step();
    ASSERT_TRUE(Serializer().IsSavingOff());
    bool left = false;
    engine::LeaveGuard::Leave(world, [&] { left = true; });
    EXPECT_TRUE(left) << "nothing to lose yet";

    left = false;
    AddScenes(1);
    engine::LeaveGuard::Leave(world, [&] { left = true; });
    EXPECT_FALSE(left);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Text("Confirm Message"),
        "1 edit is not saved: the stored motion is left untouched (not a regular file).\nLeave and lose it?");
    Tap("Cancel Button");
    // After "Stay" the edit is still unsaved when the test ends, so its loss is logged as the
    // screen goes.
    log.ExpectErrorPrefix("lost 1 edit of ");
}

TEST_F(UnsavedEditsGuardTest, AQuitNobodyCanAnswerTriesOnceAndSaysWhetherEverythingWasKept)
{
    const struct {
        const char* kind;
        bool freedBeforeTheQuit;
        bool kept;
        int stored;
    } cases[] = {
        {"the disk was freed", true, true, 3},
        {"the disk is still full", false, false, 1},
    };
    for (const auto& c : cases) {
        // Each case starts without a stored motion, or the second would begin with the three
        // scenes of the first.
        fs::remove_all(data / "save");
        Open();
        AddScenes(1);
        FillTheDisk();
        AddScenes(2);
        if (c.freedBeforeTheQuit)
            FreeTheDisk();
        else
            log.ExpectErrorPrefix("lost 2 edits of ");
        // With nobody to ask, the result tells whether everything was kept: true with all three
        // scenes stored, false with just the one saved before the disk filled.
        EXPECT_EQ(engine::LeaveGuard::LeaveUnasked(world), c.kept) << c.kind;
        EXPECT_FALSE(Asking()) << c.kind;
        EXPECT_EQ(StoredScenes(), c.stored) << c.kind;
        // The disk is freed before the shutdown so that a late write of the lost edits would
        // succeed and show up as three scenes instead of one.
        FreeTheDisk();
        // What was given up is not written when the screen goes.
        world.Shutdown();
        EXPECT_EQ(StoredScenes(), c.stored) << c.kind;
    }
}

} // namespace
} // namespace kelo

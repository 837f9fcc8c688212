/*
 * Checks undo and redo by comparing the whole saved motion, pictures included, at each step of a
 * series of edits. The fixture adds a camera and a one-colour renderer so that captures give
 * picture files that can be told apart. Its edit methods do nothing by themselves: they return
 * functions that carry out a gesture when called, which lets a test list edits as data. The main
 * test stores the saved state after each edit, walks back through those states with Undo and
 * forward with Redo, and then restarts on the same folder.
 */
#include "tests/Motions/RecordingFixture.h"

#include "Motions/TimeText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The recording screen with pictures: every capture is a picture of a colour of its own, and
// cards are 50 units a second, so that a few 3 s cards fit the strip.
class TimelineUndo : public testing_support::RecordingFixture {
protected:
    void SetUp() override
    {
        cardMagnitude = 50;
        RecordingFixture::SetUp();
        Restart(true);
        _installed = world.Systems().render.Install(renderer);
        InstallCamera();
    }

    // The camera belongs to the current screen and is handed to the current motion, so a test that
    // calls Restart calls this again before it records.
    void InstallCamera()
    {
        auto& camera = world.CreateObject("Thumbnail Camera", screen).AddComponent<engine::Camera>();
        camera.targetTexture = std::make_shared<engine::RenderTexture>(24, 20);
        motion->sourceCamera = &camera;
    }

    // The saved motion: its document and the bytes of every picture file.
    struct Saved {
        nlohmann::json document;
        std::map<std::string, std::string> pictures;
        friend bool operator==(const Saved&, const Saved&) = default;
    };
    // The map holds every file in the folder, so a picture left over or missing makes two states
    // differ just as changed bytes do.
    Saved SavedMotion() const
    {
        Saved saved {Document(), {}};
        for (const auto& entry : fs::directory_iterator(Folder() / "images"))
            saved.pictures[entry.path().filename().string()]
                = engine::AtomicFile::ReadFile(entry.path(), 1 << 24).bytes;
        return saved;
    }

    void NextColour()
    {
        // The counter runs on across the cases of a test, so colours are not reused between them.
        // The casts wrap at 256: the seventh colour has 7 * 40 = 280, which becomes 24, and 255 -
        // 140 = 115. The pair of values repeats only after 64 captures.
        ++_colours;
        renderer.colour
            = {static_cast<std::uint8_t>(_colours * 40), static_cast<std::uint8_t>(255 - _colours * 20), 7, 255};
    }

    using Edit = std::function<void()>;
    // The returned function looks cards up when it runs, not when it is made. A card index in a
    // list of edits therefore means the place on the strip at that moment, after the edits before
    // it.
    Edit Add(float axis)
    {
        return [this, axis] {
            NextColour();
            Record(axis);
        };
    }
    Edit Delete(int card)
    {
        return [this, card] {
            Select(card);
            DragMouse(LeftPart(Card(card)), {400, 450});
        };
    }
    Edit MoveRightOf(int card, int target)
    {
        return [this, card, target] {
            Select(card);
            // The target's position is read after the selection and just before the drag. Ten
            // units right of its pivot places the card behind it.
            const auto to = Card(target).GetTransform().Position();
            DragMouse(LeftPart(Card(card)), {to.x + 10, Centre(Card(target)).y});
        };
    }
    Edit Duplicate(int card)
    {
        return [this, card] {
            Select(card);
            DragMouse(LeftPart(Card(card)), Centre(*addSceneButton));
        };
    }
    Edit ReRecord(int card, float axis)
    {
        return [this, card, axis] {
            Select(card);
            NextColour();
            robot->pose[0] = axis;
            motion->UpdateScene();
        };
    }
    Edit StretchBy(int card, float pixels)
    {
        return [this, card, pixels] {
            Select(card);
            auto& handle = Card(card).GetComponentInChildren<kelo::LinearDragController>()->GetGameObject();
            engine::Vec2 at = Centre(handle);
            // The whole gesture, from press to release with three moves between, has to count as
            // one edit. With 0 pixels the pointer stays where it is, which makes the gesture a
            // tap.
            Press(at);
            for (int i = 0; i < 3; ++i) {
                at.x += pixels / 3;
                MoveTo(at);
            }
            Release(at);
        };
    }
    Edit SwitchRepeat()
    {
        return [this] { Click(Centre(repeatToggle->GetGameObject())); };
    }
    Edit ClearAll()
    {
        return [this] { editor->Clear(); };
    }

    // Declared before the connection, so it is destroyed after it and the connection never
    // outlives the renderer it was made with.
    testing_support::OneColourRenderer renderer;

private:
    engine::Connection _installed;
    int _colours = 0;
};

TEST_F(TimelineUndo, EveryEditUndoesToTheStartAndRedoesToTheEndWithTheSavedMotionOfEachStep)
{
    struct Case {
        const char* name;
        std::vector<Edit> edits;
    };
    // The first list runs through the orders 1 2 3, then 2 3 1 after the move, 2 1 after the
    // delete, 2 1 2 after the duplicate and 2 9 2 after the new recording. Stretch and repeat
    // leave the order alone, the clear empties it, and the last Add gives 4.
    const std::vector<Case> cases {
        {"every kind of edit",
            {Add(1), Add(2), Add(3), MoveRightOf(0, 2), Delete(1), Duplicate(0), ReRecord(1, 9), StretchBy(0, 75),
                SwitchRepeat(), ClearAll(), Add(4)}},
        {"delete the first and the last", {Add(1), Add(2), Add(3), Delete(0), Delete(1), Add(5)}},
        {"re-record twice and stretch down", {Add(1), ReRecord(0, 7), ReRecord(0, 8), StretchBy(0, -120)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        InstallCamera();
        editor->Clear(); // a saved empty motion to come back to
        Step();
        // Clearing a motion that is already empty is no edit, so the history starts empty and step
        // 0 is its true beginning.
        ASSERT_FALSE(editor->CanUndo());
        editor->Clear();
        Step();
        std::vector<Saved> steps {SavedMotion()};
        std::vector<std::vector<float>> orders {TimelineAxes()};
        for (const Edit& edit : c.edits) {
            edit();
            Step();
            steps.push_back(SavedMotion());
            orders.push_back(TimelineAxes());
            // Each edit has to change the saved motion, or the comparison could not tell its step
            // from the one before.
            ASSERT_NE(steps.back(), steps[steps.size() - 2]) << "edit " << steps.size() - 1 << " changed nothing";
        }
        // Compares the timeline, the cards, the files and the widgets with one stored step, as
        // each of them could lag behind the others after an undo.
        const auto expectStep = [&](std::size_t index, const char* how) {
            SCOPED_TRACE(std::string(how) + " to step " + std::to_string(index));
            EXPECT_EQ(TimelineAxes(), orders[index]);
            EXPECT_EQ(CardAxes(), orders[index]);
            EXPECT_EQ(SavedMotion(), steps[index]);
            EXPECT_EQ(totalText->GetText(), "Total Time : " + kelo::TimeText::Seconds(editor->TotalTime()));
            EXPECT_EQ(repeatToggle->IsOn(), Timeline()->Repeat());
            // Each card shows its scene as it now is.
            for (auto* card : Cards()) {
                const auto& scene = *card->GetComponent<kelo::SceneController>()->SceneInfo();
                EXPECT_EQ(card->GetComponentInChildren<engine::RawImage>(true)->texture, scene.Texture());
                EXPECT_FLOAT_EQ(engine::RectTransform::Of(*card).Width(), scene.PlayTime * cardMagnitude);
            }
        };
        // The index is lowered before the body runs, so with 12 states the undos are compared with
        // 10 down to 0. The test against 0 comes before the decrement, so the body never sees a
        // wrapped index.
        for (std::size_t index = steps.size() - 1; index-- > 0;) {
            const int savesBefore = saves;
            ASSERT_TRUE(editor->Undo());
            Step();
            // One undo saves once, however much of the motion it changes.
            EXPECT_EQ(saves, savesBefore + 1);
            expectStep(index, "undo");
        }
        EXPECT_FALSE(editor->Undo());
        for (std::size_t index = 1; index < steps.size(); ++index) {
            const int savesBefore = saves;
            ASSERT_TRUE(editor->Redo());
            Step();
            EXPECT_EQ(saves, savesBefore + 1);
            expectStep(index, "redo");
        }
        EXPECT_FALSE(editor->Redo());
        // The app again on that data folder finds the same motion.
        const Saved last = steps.back();
        // Nothing is recorded after this restart, so the camera is not installed again.
        Restart(false);
        EXPECT_EQ(SavedMotion(), last);
        EXPECT_EQ(TimelineAxes(), orders.back());
    }
}

TEST_F(TimelineUndo, ChangesThatAreNoEditsMakeNoStepAndANewEditEndsTheRedos)
{
    Add(1)();
    Add(2)();
    // A drop that leaves the order as it was, a tap on the play-time handle, a selection.
    Select(1);
    // Card 1 already stands right of card 0, so this drop changes nothing. If it, the tap or the
    // selection made a step, the undo below would take that back and scene 2 would remain.
    DragMouse(LeftPart(Card(1)), {Card(0).GetTransform().Position().x + 10, Centre(Card(0)).y});
    StretchBy(0, 0)();
    Step();
    ASSERT_TRUE(editor->Undo());
    Step();
    EXPECT_EQ(TimelineAxes(), (std::vector<float> {1}));
    // This edit replaces the undone scene 2, which therefore can no longer be redone. The next
    // undo takes away scene 3 alone.
    Add(3)();
    EXPECT_FALSE(editor->CanRedo());
    ASSERT_TRUE(editor->Undo());
    Step();
    EXPECT_EQ(TimelineAxes(), (std::vector<float> {1}));
}

TEST_F(TimelineUndo, TheHistoryOutlastsHundredsOfStepsAndEndsWithALoadedMotion)
{
    Add(1)();
    // An even number of switches ends with repeat off, as it began. Together with the Add there
    // are 301 steps, so after 300 undos one more must still work and remove the scene.
    for (int i = 0; i < 300; ++i)
        SwitchRepeat()();
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(editor->Undo()) << i;
    Step();
    EXPECT_FALSE(Timeline()->Repeat());
    ASSERT_TRUE(editor->Undo());
    Step();
    EXPECT_EQ(Timeline()->SceneCount(), 0);

    // There has to be something to redo at this point, or the check after loading would prove
    // nothing.
    ASSERT_TRUE(editor->CanRedo());
    auto loaded = std::make_shared<kelo::MotionInfo>("loaded", 1);
    robot->pose[0] = 42;
    loaded->CreateTimeline(0)->AddSceneInfo(std::make_shared<kelo::SceneInfo>(robot->ControlInfo(), 2.0f, nullptr));
    motion->SetMotionInfo(loaded);
    Step();
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_FALSE(editor->CanRedo());
    EXPECT_EQ(CardAxes(), (std::vector<float> {42}));
}

} // namespace

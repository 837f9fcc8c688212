/*
 * Records scenes on the test screen and checks which cards warn that their play time is too short
 * for the move from the scene before. The fixture wraps the editor's card factory so that new
 * cards carry a mark and a text line, and adds the check component with a reference to the editor.
 * The tests then edit through the screen, run a frame and read the marks and the line back from
 * the cards.
 */
#include "tests/Motions/RecordingFixture.h"

#include "Motions/EventTimeLine/TimelineMoveCheck.h"
#include "Motions/Scene/SceneMoveWarning.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The recording screen whose cards carry the too-short mark and its line, 50 units a second so
// that three 3 s cards fit the strip. The robot is at speed level 3: 37.2 degrees a second, so
// a 3 s scene is too short for a turn of more than 111.6 degrees.
class SceneMoveWarning : public testing_support::RecordingFixture {
protected:
    void SetUp() override
    {
        // A 3 s card becomes 150 units wide, so three of them take 450.
        cardMagnitude = 50;
        RecordingFixture::SetUp();
        AddMarks();
    }

    void AddMarks()
    {
        // The factory is copied into the lambda because the editor's own is replaced right after,
        // and the wrapper still needs it to build the card. Cards made before this have no mark,
        // so it must run before the first Record.
        const engine::Template card = editor->sceneFactory;
        editor->sceneFactory = {card.name, [this, card](engine::GameObject& root) {
                                    card.build(root);
                                    auto& warning = root.AddComponent<kelo::SceneMoveWarning>();
                                    warning.mark = &MakeObject("Move Warning", root, {});
                                    warning.needText
                                        = &MakeObject("Move Need Text", root, {}).AddComponent<engine::Text>();
                                }};
        world.CreateObject("Move Check", screen).AddComponent<kelo::TimelineMoveCheck>().editor = editor;
        Step();
    }

    // Which cards, in strip order, show the mark.
    std::vector<bool> Marks() const
    {
        // The component is used without a null check, which holds as long as the cards come from
        // the factory wrapped in AddMarks.
        std::vector<bool> marks;
        for (auto* card : Cards())
            marks.push_back(card->GetComponent<kelo::SceneMoveWarning>()->mark->ActiveSelf());
        return marks;
    }
    const engine::Text& NeedText(int card) const
    {
        return *Card(card).GetComponent<kelo::SceneMoveWarning>()->needText;
    }
};

TEST_F(SceneMoveWarning, TheMarksFollowEveryEditAsItHappens)
{
    struct Step {
        const char* edit;
        std::function<void()> apply;
        std::vector<bool> marks;
    };
    // Each step starts from the result of the one before, so their order matters. After the third
    // card goes to the front the axes are 150, 0 and 180 with repeat on: the first turns 30
    // degrees from the last, the second needs 150 / 37.2 = 4.03 s but has 3 s, and the third needs
    // 4.84 s and has 5 s.
    const std::vector<Step> steps {
        {"add 0", [&] { Record(0); }, {false}},
        {"add 180: 180 degrees need 4.8 s", [&] { Record(180); }, {false, true}},
        {"add 150", [&] { Record(150); }, {false, true, false}},
        {"repeat on: the first comes from the last", [&] { repeatToggle->SetIsOn(true); }, {true, true, false}},
        {"undo the repeat", [&] { editor->Undo(); }, {false, true, false}},
        {"redo it", [&] { editor->Redo(); }, {true, true, false}},
        {"stretch the second to 5 s",
            [&] {
                CardController(1).SetPlayTime(5);
                CardController(1).SceneUpdate();
            },
            {true, false, false}},
        {"move the third to the front",
            [&] {
                Select(2);
                DragMouse(LeftPart(Card(2)), LeftPart(Card(0)));
            },
            {false, true, false}},
        {"delete the second",
            [&] {
                Select(1);
                DragMouse(LeftPart(Card(1)), {400, 450});
            },
            {false, false}},
        {"undo the delete", [&] { editor->Undo(); }, {false, true, false}},
        {"re-record the second at 150",
            [&] {
                Select(1);
                robot->pose[0] = 150;
                motion->UpdateScene();
            },
            {false, false, false}},
        {"re-record the second at 40: 110 degrees need 2.96 s",
            [&] {
                // This also makes the third scene turn 140 degrees, from 40 to 180. Its 3.76 s fit
                // in 5 s here but not in the 3.5 s of the next step.
                Select(1);
                robot->pose[0] = 40;
                motion->UpdateScene();
            },
            {false, false, false}},
        {"shorten the third to 3.5 s in the middle of a drag", [&] { CardController(2).SetPlayTime(3.5f); },
            {false, false, true}},
    };
    for (const Step& step : steps) {
        step.apply();
        // The qualified name is needed because the local struct Step hides the fixture's method.
        RecordingFixture::Step();
        EXPECT_EQ(Marks(), step.marks) << step.edit;
    }
}

TEST_F(SceneMoveWarning, TheSelectedMarkedCardSaysHowLongItsMoveNeedsAndTheMotionStaysAsRecorded)
{
    Record(0);
    Record(180);
    Record(160);
    const auto stored = Document();
    // Card 1 turns 180 degrees and is marked, while card 2 turns 20 degrees in about 0.54 s and is
    // not, so selecting card 2 shows no line. A selection of -1 means that no card is selected.
    struct Case {
        int selected;
        bool lineShown;
    } cases[] = {{1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        if (c.selected >= 0)
            Select(c.selected);
        else
            editor->UnselectAllSceneObject();
        RecordingFixture::Step();
        EXPECT_EQ(NeedText(1).GetGameObject().ActiveSelf(), c.lineShown) << c.selected;
        EXPECT_FALSE(NeedText(2).GetGameObject().ActiveSelf()) << c.selected;
    }
    EXPECT_EQ(NeedText(1).GetText(), "Move needs 4.8 s");
    // The warning only informs: the saved motion and the 3 s play time stay as they are, though
    // the move needs 4.8 s.
    EXPECT_EQ(Document(), stored);
    EXPECT_FLOAT_EQ(Timeline()->GetSceneInfo(1)->PlayTime, 3.0f);
}

} // namespace

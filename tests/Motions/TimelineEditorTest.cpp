/*
 * Drives the timeline editor through simulated mouse input and frames on a recording screen and
 * checks that the timeline's data, the cards on the strip and the saved document still agree.
 * Scenes are told apart by the first axis of their pose, so a list such as {1, 3, 2} states an
 * order, a copy or a deletion. Where a table of cases restarts the screen for each case, the cases
 * are independent; the table of change events runs on one screen and depends on its order. Saves
 * and events are counted as differences or from zero, because recording the starting scenes raises
 * them too.
 */
#include "tests/Motions/RecordingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::RecordingFixture;
using TimelineEditor = RecordingFixture;

// Where a dragged card is let go.
enum class Drop { RightOfPivot, LeftOfPivot, OnItself, EmptyStrip, AddSceneButton, OutsideStrip };

// The card dragged is index 1, the scene with axis 2, in each case. It is selected first, so the
// drop acts on an existing selection.
TEST_F(TimelineEditor, DroppingTheSelectedCardReordersDuplicatesOrDeletesAndSavesOnlyRealEdits)
{
    struct Case {
        const char* name;
        Drop drop;
        int target; // the card whose pivot the drop is placed by
        std::vector<float> order; // scenes A, B, C, D have first axes 1, 2, 3, 4
        bool saved;
    };
    // Dropping 2 right of C turns {1, 2, 3, 4} into {1, 3, 2, 4}. Dropping it right of A or left
    // of C puts it back where it was, yet that still counts as one saved edit; a drop on itself or
    // on empty strip counts as none.
    const Case cases[] = {
        {"right of C", Drop::RightOfPivot, 2, {1, 3, 2, 4}, true},
        {"left of A", Drop::LeftOfPivot, 0, {2, 1, 3, 4}, true},
        {"right of D", Drop::RightOfPivot, 3, {1, 3, 4, 2}, true},
        {"right of A", Drop::RightOfPivot, 0, {1, 2, 3, 4}, true},
        {"left of C", Drop::LeftOfPivot, 2, {1, 2, 3, 4}, true},
        {"on itself", Drop::OnItself, 1, {1, 2, 3, 4}, false},
        {"on empty strip", Drop::EmptyStrip, 0, {1, 2, 3, 4}, false},
        {"on add scene", Drop::AddSceneButton, 0, {1, 2, 3, 4, 2}, true},
        {"outside", Drop::OutsideStrip, 0, {1, 3, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Orders are compared whole, so a scene left over from the case before would fail this
        // one.
        Restart(true);
        RecordShortScenes({1, 2, 3, 4});
        // The picture names are collected before the drag, because afterwards the list would
        // include the duplicate's own name and the uniqueness check below could not pass.
        const auto names = [this] {
            std::vector<std::string> result;
            for (const auto& scene : Timeline()->SceneList())
                result.push_back(scene->ImageFilename);
            return result;
        }();
        Select(1);
        const engine::Vec2 from = Centre(Card(1));
        // Taken before the drag, while the cards still stand in the order they were recorded.
        const float pivotX = Card(c.target).GetTransform().Position().x;
        const float y = from.y;
        engine::Vec2 to = from;
        switch (c.drop) {
        case Drop::RightOfPivot:
            to = {pivotX + 20, y};
            break;
        case Drop::LeftOfPivot:
            to = {pivotX - 20, y};
            break;
        case Drop::OnItself:
            // A move of 10 along the strip is a real drag, but it ends on the card that was picked
            // up.
            to = from + engine::Vec2(10, 0);
            break;
        case Drop::EmptyStrip:
            // The height stays that of the cards, so the drop is still on the strip, only beside
            // the last card.
            to = {620, y};
            break;
        case Drop::AddSceneButton:
            to = Centre(*addSceneButton);
            break;
        case Drop::OutsideStrip:
            // Off the strip in height as well, which deletes the scene: {1, 2, 3, 4} becomes {1,
            // 3, 4}.
            to = {400, 400};
            break;
        }
        // Recording the scenes has saved already, so only the saves from here on belong to the
        // drop.
        const int savesBefore = saves;
        DragMouse(from, to);
        Step();

        EXPECT_FALSE(dragThumb->ActiveSelf());
        EXPECT_EQ(TimelineAxes(), c.order);
        EXPECT_EQ(CardAxes(), c.order);
        EXPECT_EQ(saves - savesBefore, c.saved ? 1 : 0);
        // The document is compared in the unsaved cases too: there it must still hold the order
        // written while recording.
        const auto list = Document()["_eventTimelineList"][0]["_sceneList"];
        // Fatal on a mismatch, because the loop below indexes the saved list by the expected
        // length.
        ASSERT_EQ(list.size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(list[i]["ControlInfo"]["Pose"][0].get<float>(), c.order[i]) << i;
        // A duplicate is the scene's copy under a name of its own, and nothing stays selected
        // after a duplicate or a delete; a move keeps the selection.
        const bool moved = c.drop != Drop::AddSceneButton && c.drop != Drop::OutsideStrip;
        EXPECT_EQ(editor->GetSelectedSceneObject() != nullptr, moved);
        // The copy goes to the end, index 4, not beside its source at index 1. It has the same
        // axis value 2 but must own a separate ControlInfo, or re-recording one scene could change
        // the other. Five scenes of play time 1.0 make the total 5.0.
        if (c.drop == Drop::AddSceneButton) {
            const auto copy = Timeline()->GetSceneInfo(4);
            EXPECT_EQ(copy->PlayTime, 1.0f);
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).count(copy->ImageFilename), 0u);
            EXPECT_NE(copy->ControlInfo, Timeline()->GetSceneInfo(1)->ControlInfo);
            EXPECT_EQ(totalText->GetText(), "Total Time : 5.0");
        }
    }
}

TEST_F(TimelineEditor, ACardDraggedWithoutATapIsSelectedAloneThenDroppedAsIfItHadBeen)
{
    struct Case {
        const char* name;
        int selectedBefore; // -1: none
        Drop drop;
        std::vector<float> order;
        bool selectedAfter;
    };
    // The drag must act on the card under the mouse and not on the earlier selection. With card 2
    // selected, duplicating appends 2 and not 3, giving {1, 2, 3, 2}; with card 0 selected,
    // deleting removes 2 and not 1, giving {1, 3}.
    const Case cases[] = {
        {"moved with none selected", -1, Drop::RightOfPivot, {1, 3, 2}, true},
        {"moved while another is selected", 0, Drop::RightOfPivot, {1, 3, 2}, true},
        {"duplicated", 2, Drop::AddSceneButton, {1, 2, 3, 2}, false},
        {"deleted", 0, Drop::OutsideStrip, {1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        RecordShortScenes({1, 2, 3});
        if (c.selectedBefore >= 0)
            Select(c.selectedBefore);
        // Held by pointer, since a move changes the scene's index: in {1, 3, 2} it has gone from 1
        // to 2.
        const auto dragged = Timeline()->GetSceneInfo(1);
        const std::size_t appliedBefore = robot->applied.size();
        const engine::Vec2 from = LeftPart(Card(1));
        const engine::Vec2 to = c.drop == Drop::RightOfPivot
            ? engine::Vec2 {Card(2).GetTransform().Position().x + 20, from.y}
            : c.drop == Drop::AddSceneButton ? Centre(*addSceneButton)
                                             : engine::Vec2 {400, 400};
        // Press, move and release are separate steps here so that the state in the middle of the
        // drag can be checked before the drop changes it.
        Press(from);
        MoveTo(from + engine::Vec2(0, 30));
        // Selected as a tap would select it: alone, with the robot at its scene.
        EXPECT_TRUE(dragThumb->ActiveSelf());
        EXPECT_EQ(editor->SelectedScene(), &Card(1));
        EXPECT_TRUE(CardController(1).playtimeControlBar->ActiveSelf());
        if (c.selectedBefore >= 0) {
            EXPECT_FALSE(Card(c.selectedBefore).GetComponent<engine::Toggle>()->IsOn());
        }
        // Selecting another card beforehand may have applied a pose already, so the count has to
        // grow during the drag; this also keeps back() off an empty list.
        ASSERT_GT(robot->applied.size(), appliedBefore);
        EXPECT_EQ(robot->applied.back().controlInfo, dragged->ControlInfo);
        MoveTo(to);
        Release(to);
        Step();

        EXPECT_FALSE(dragThumb->ActiveSelf());
        EXPECT_EQ(TimelineAxes(), c.order);
        EXPECT_EQ(CardAxes(), c.order);
        // Letting go is the drop, not also a tap that would unselect the moved card.
        const auto* selected = editor->GetSelectedSceneObject();
        EXPECT_EQ(selected != nullptr, c.selectedAfter);
        if (c.selectedAfter && selected) {
            EXPECT_EQ(selected->GetComponent<kelo::SceneController>()->SceneInfo(), dragged);
        }
    }
}

// The button is a child of the selected card, so destroying that card would take the button with
// it unless it is detached first. Both ways of losing the card, one delete and a clear, are tried
// while the button sits on it.
TEST_F(TimelineEditor, TheUpdateButtonSurvivesADeleteAndAClearAndMovesToTheNextSelectedCard)
{
    RecordShortScenes({1, 2, 3});
    Select(1);
    ASSERT_EQ(sceneUpdateButton->Parent(), &Card(1));
    EXPECT_TRUE(sceneUpdateButton->ActiveInHierarchy());

    DragMouse(Centre(Card(1)), {400, 450});
    Step();
    ASSERT_EQ(Cards().size(), 2u);
    EXPECT_FALSE(sceneUpdateButton->IsPendingDestroy());
    EXPECT_FALSE(sceneUpdateButton->ActiveSelf());
    // After the delete, index 1 is the scene recorded third, so the button has to attach itself to
    // a different card than before.
    Select(1);
    EXPECT_EQ(sceneUpdateButton->Parent(), &Card(1));
    EXPECT_TRUE(sceneUpdateButton->ActiveInHierarchy());

    editor->Clear();
    Step();
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(Timeline()->SceneCount(), 0);
    EXPECT_TRUE(Document()["_eventTimelineList"][0]["_sceneList"].empty());
    EXPECT_EQ(totalText->GetText(), "Total Time : 0.0");
    // A new recording after the clear starts again at card 0 and must find the same button usable.
    Record(7);
    Select(0);
    EXPECT_EQ(sceneUpdateButton->Parent(), &Card(0));
    EXPECT_TRUE(sceneUpdateButton->ActiveInHierarchy());
}

TEST_F(TimelineEditor, SelectingMovesTheRobotToTheScenesOwnSnapshotAndReRecordingKeepsThePlayTime)
{
    // A scene recorded this way gets play time 3.0 and a card 450 wide, so two of them total 6.0.
    Record(10);
    Record(20);
    EXPECT_EQ(CardController(0).durationText->GetText(), "3.0");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Card(0)).Width(), 450);
    EXPECT_EQ(totalText->GetText(), "Total Time : 6.0");
    // Two presses without moving: equal snapshots, each scene its own picture file name.
    EXPECT_NE(Timeline()->GetSceneInfo(0)->ImageFilename, Timeline()->GetSceneInfo(1)->ImageFilename);

    // No card is selected yet, so re-recording has no scene to write to and must not cause a save.
    int savesBefore = saves;
    motion->UpdateScene();
    Step();
    EXPECT_EQ(saves, savesBefore);

    Click(LeftPart(Card(1)));
    ASSERT_EQ(editor->SelectedScene(), &Card(1));
    ASSERT_FALSE(robot->applied.empty());
    EXPECT_EQ(robot->applied.back().controlInfo, Timeline()->GetSceneInfo(1)->ControlInfo);
    EXPECT_TRUE(CardController(1).playtimeControlBar->ActiveSelf());
    EXPECT_FALSE(CardController(0).playtimeControlBar->ActiveSelf());

    // The name is kept because a re-recorded scene must get a new picture file name, not overwrite
    // the old one.
    const auto oldName = Timeline()->GetSceneInfo(1)->ImageFilename;
    // The next snapshot reads this pose, so only the selected scene changes: {10, 20} becomes {10,
    // 33}, while its play time and card width stay.
    robot->pose[0] = 33;
    savesBefore = saves;
    motion->UpdateScene();
    Step();
    EXPECT_EQ(saves, savesBefore + 1);
    EXPECT_EQ(TimelineAxes(), (std::vector<float> {10, 33}));
    EXPECT_NE(Timeline()->GetSceneInfo(1)->ImageFilename, oldName);
    EXPECT_EQ(Timeline()->GetSceneInfo(1)->PlayTime, 3.0f);
    EXPECT_EQ(CardController(1).durationText->GetText(), "3.0");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Card(1)).Width(), 450);

    // Clicking the selected card again unselects it: no card selected is a valid state.
    Click(LeftPart(Card(1)));
    EXPECT_EQ(editor->SelectedScene(), nullptr);
    EXPECT_FALSE(sceneUpdateButton->ActiveSelf());
}

TEST_F(TimelineEditor, TheRepeatSwitchIsSavedAndAMotionLoadedBuildsItsCardsWithoutBeingAnEdit)
{
    Record(1);
    Record(2);
    Click(Centre(repeatToggle->GetGameObject()));
    EXPECT_TRUE(Timeline()->Repeat());
    EXPECT_TRUE(Document()["_eventTimelineList"][0]["_repeat"].get<bool>());

    // The app again on the same data folder.
    Restart(false);
    EXPECT_EQ(TimelineAxes(), (std::vector<float> {1, 2}));
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 2}));
    EXPECT_TRUE(repeatToggle->IsOn());
    EXPECT_EQ(totalText->GetText(), "Total Time : 6.0");
    // Building the cards from the loaded document must leave no undo step, or an undo right after
    // starting would remove what was loaded.
    EXPECT_FALSE(editor->CanUndo());
}

// What derives from the timeline listens to the editor's change event: it has to be raised by
// every change of the timeline or of its history, and by nothing else. The serializer saves the
// changes marked to save: a finished edit, but not each step of a play-time drag, and a timeline
// shown only when it has scenes (their cards' rebuild writes back what was read).
TEST_F(TimelineEditor, TheChangeEventIsRaisedByEveryChangeOfTheTimelineAndOnlyByThose)
{
    using Change = kelo::EventTimelineController::Change;
    Record(1);
    Record(2);
    int toSave = 0;
    int passing = 0;
    const auto counted = editor->OnTimelineChanged().Subscribe(
        [&](Change change) { ++(change == Change::ToSave ? toSave : passing); });
    // Builds a new timeline around the current SceneInfo objects, which both timelines then share;
    // without scenes the loop does not run and the timeline is empty.
    const auto show = [&](bool withScenes) {
        std::vector<std::shared_ptr<kelo::SceneInfo>> scenes;
        for (int i = 0; withScenes && i < Timeline()->SceneCount(); ++i)
            scenes.push_back(Timeline()->GetSceneInfo(i));
        editor->SetEventTimeline(std::make_shared<kelo::EventTimeline>(0, scenes, false));
    };
    // The order matters, since each case starts from the state the last one left. The re-recording
    // needs the card chosen by the selection, the undo takes back the repeat switch, and the redo
    // needs that undo.
    const struct {
        const char* name;
        std::function<void()> change;
        // True when the event is raised at all, with either kind of change; the next field asks
        // for at least one marked to save. How often it is raised is left open.
        bool changes;
        bool saves;
    } cases[] = {
        {"a recorded scene", [&] { Record(3); }, true, true},
        {"a selection", [&] { Select(0); }, false, false},
        {"a play-time step", [&] { CardController(0).SetPlayTime(5); }, true, false},
        {"a re-recorded scene", [&] { motion->UpdateScene(); }, true, true},
        {"the repeat switch", [&] { repeatToggle->SetIsOn(!repeatToggle->IsOn()); }, true, true},
        {"an undo", [&] { editor->Undo(); }, true, true},
        {"a redo", [&] { editor->Redo(); }, true, true},
        {"a delete",
            [&] {
                Record(4);
                Select(0);
                // Recording and selecting are only preparation, and the recording raises the event
                // itself, so the counts start again just before the delete.
                toSave = passing = 0;
                editor->DeleteSelectedScenes();
            },
            true, true},
        {"a frame with nothing done", [] {}, false, false},
        {"a timeline with scenes shown", [&] { show(true); }, true, true},
        {"a clear", [&] { editor->Clear(); }, true, true},
        {"an empty timeline shown", [&] { show(false); }, true, false},
    };
    for (const auto& c : cases) {
        toSave = passing = 0;
        c.change();
        // The frame runs before the counts are read, so events raised during it are included, also
        // in the case that does nothing.
        Step();
        EXPECT_EQ(toSave + passing > 0, c.changes) << c.name << ": raised " << toSave + passing << " times";
        EXPECT_EQ(toSave > 0, c.saves) << c.name << ": raised to save " << toSave << " times";
    }
}

} // namespace

/*
 * Tests how scene cards on the recording strip are selected, dragged, duplicated, deleted, pasted
 * and reversed as a group. A test clicks cards through short step strings, played with simulated
 * mouse and keys, then drags or calls the editor, and reads the outcome back as letters for the
 * selection and first-axis numbers for the order. Where both the timeline and the cards are read,
 * the two must agree. Letters name positions on the strip, while the axis numbers 1 to 5 follow a
 * scene wherever it moves.
 */
#include "Quarn/Scripts/MotionTools.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Motions/RecordingFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Key;

// Five one-second cards A..E (first axes 1..5), 100 units each, so all lie left of the
// add-scene button and the strip has empty space after them.
class SceneGroupTest : public testing_support::RecordingFixture {
protected:
    // The width per second is set first because the card template reads it whenever a card is
    // built. It stays on the fixture, so cards made after a Restart are 100 wide as well.
    void SetUp() override
    {
        cardMagnitude = 100;
        RecordingFixture::SetUp();
        RecordShortScenes({1, 2, 3, 4, 5});
    }

    // Steps as "tB" (a plain tap on B), "sD" (Shift+click on D), "cC" (Ctrl+click on C).
    void Clicks(const std::string& steps)
    {
        std::istringstream words(steps);
        for (std::string step; words >> step;) {
            // The second character gives the index by its distance from 'A', so "sD" clicks card
            // 3. A letter past the last card throws from at() in Card.
            const engine::Vec2 at = LeftPart(Card(step[1] - 'A'));
            const std::vector<Key> held = step[0] == 's' ? std::vector {Key::Shift}
                : step[0] == 'c'                         ? std::vector {Key::Control}
                                                         : std::vector<Key> {};
            // The modifier goes down before the press and comes up after the release, so both
            // halves of the click see it held.
            for (Key key : held)
                input().KeyDown(key);
            input().MouseDown(at);
            input().MouseUp(at);
            for (Key key : held)
                input().KeyUp(key);
            Step();
        }
    }
    // The selected cards as letters in strip order, the anchor in brackets: "B[C]D".
    std::string Selection() const
    {
        const auto positions = editor->SelectedPositions();
        std::string shown;
        for (int i = 0; i < static_cast<int>(Cards().size()); ++i) {
            const bool selected = std::find(positions.begin(), positions.end(), i) != positions.end();
            const char letter = static_cast<char>('A' + i);
            // Anchor and selected set are read separately, because a Ctrl+click can take the
            // anchor out of the group and still leave it the anchor: after "tB cD cB" the result
            // is "[-]D".
            const bool anchor = editor->SelectedScene() == &Card(i);
            if (anchor)
                shown += std::string("[") + (selected ? letter : '-') + "]";
            else if (selected)
                shown += letter;
        }
        return shown;
    }
    // The cards whose group mark shows, as letters.
    std::string Marked() const
    {
        // Marks differ from the selection: when the anchor alone is selected no mark shows, as
        // after "tB cD cD", yet a lone card that is not the anchor keeps its mark, as D does after
        // "tB cD cB".
        std::string shown;
        for (int i = 0; i < static_cast<int>(Cards().size()); ++i)
            if (CardController(i).InGroup())
                shown += static_cast<char>('A' + i);
        return shown;
    }
    // Tells a scene from its copy, which the axes cannot: a copy has the same pose but a picture
    // file of its own.
    std::vector<std::string> PictureNames() const
    {
        std::vector<std::string> names;
        for (const auto& scene : Timeline()->SceneList())
            names.push_back(scene->ImageFilename);
        return names;
    }
};

TEST_F(SceneGroupTest, ShiftSelectsARangeFromTheAnchorCtrlTogglesOneAndAPlainTapEndsTheGroup)
{
    // A later Shift+click measures the range afresh from the anchor and does not add to the old
    // one: after "tB sD", "sA" leaves A and B and drops C and D. With no anchor yet, a Shift or
    // Ctrl click acts as a plain tap. A tap on the anchor clears the selection, even with a group
    // around it.
    const struct {
        const char* clicks;
        const char* selection;
        const char* marked;
    } cases[] = {
        {"tB sD", "[B]CD", "BCD"},
        {"tD sB", "BC[D]", "BCD"},
        {"tB sD sA", "A[B]", "AB"},
        {"tB sB", "[B]", ""},
        {"tB cD", "[B]D", "BD"},
        {"tB sD cC", "[B]D", "BD"},
        {"tB cD cB", "[-]D", "D"},
        {"tB cB", "", ""},
        {"tB cD cD", "[B]", ""},
        {"tB sD tC", "[C]", ""},
        {"tB sD tB", "", ""},
        {"sC", "[C]", ""},
        {"cC", "[C]", ""},
        {"tE sA", "ABCD[E]", "ABCDE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks);
        editor->UnselectAllSceneObject();
        Step();
        // Counted after the deselection has settled, so that the check below looks at a snapshot
        // sent by these clicks and not at one left from an earlier case.
        const std::size_t appliedBefore = robot->applied.size();
        Clicks(c.clicks);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(Marked(), c.marked);
        // The robot shows the anchor's scene: a modified click that keeps the anchor sends nothing.
        if (editor->SelectedScene() != nullptr && robot->applied.size() > appliedBefore) {
            // Compares the shared pointers, not the pose values: the robot must be handed the very
            // snapshot that the anchor's scene holds.
            EXPECT_EQ(robot->applied.back().controlInfo,
                editor->SelectedScene()->GetComponent<kelo::SceneController>()->SceneInfo()->ControlInfo);
        }
    }
    // The tap may move the robot, so the count is taken after it; the next two clicks keep B as
    // the anchor.
    Clicks("tB");
    const std::size_t applied = robot->applied.size();
    Clicks("sD cE");
    EXPECT_EQ(robot->applied.size(), applied) << "extending the group does not move the robot";
}

// Where a dragged group is let go, by the card it is dropped beside.
enum class Drop { RightOfPivot, LeftOfPivot, AddSceneButton, OutsideStrip, EmptyStrip };

TEST_F(SceneGroupTest, AGroupDraggedMovesGathersDuplicatesOrDeletesAsOneUndoStep)
{
    // The group lands as one block in strip order, whichever member is dragged: B and D dropped
    // right of E turn 1 2 3 4 5 into 1 3 5 2 4. The anchor stays with its scene, so B, now at
    // index 3, reads as "[D]". A drop on a card of the group or on empty strip leaves even a
    // scattered group where it was.
    const struct {
        const char* name;
        const char* clicks;
        char dragged; // the card the drag begins on
        Drop drop;
        char beside; // the card whose pivot places the drop
        std::vector<float> order;
        const char* selectionAfter; // by position after the drop
        bool saved; // a drop beside another card saves, as for one card, even where nothing moves
    } cases[] = {
        {"a range after the last", "tB sD", 'C', Drop::RightOfPivot, 'E', {1, 5, 2, 3, 4}, "[C]DE", true},
        {"a range before the first", "tB sD", 'D', Drop::LeftOfPivot, 'A', {2, 3, 4, 1, 5}, "[A]BC", true},
        {"a range beside itself", "tB sD", 'B', Drop::RightOfPivot, 'A', {1, 2, 3, 4, 5}, "[B]CD", true},
        {"scattered, gathered at the end", "tB cD", 'D', Drop::RightOfPivot, 'E', {1, 3, 5, 2, 4}, "[D]E", true},
        {"scattered, gathered before C", "tB cD", 'B', Drop::LeftOfPivot, 'C', {1, 2, 4, 3, 5}, "[B]C", true},
        {"scattered, gathered after C", "tB cD", 'D', Drop::RightOfPivot, 'C', {1, 3, 2, 4, 5}, "[C]D", true},
        {"scattered, dropped on its own card", "tB cD", 'B', Drop::RightOfPivot, 'D', {1, 2, 3, 4, 5}, "[B]D", false},
        {"scattered, dropped on empty strip", "tB cD", 'B', Drop::EmptyStrip, 'A', {1, 2, 3, 4, 5}, "[B]D", false},
        {"scattered, onto + Scene", "tB cD", 'D', Drop::AddSceneButton, 'A', {1, 2, 3, 4, 5, 2, 4}, "", true},
        {"scattered, off the strip", "tB cD", 'D', Drop::OutsideStrip, 'A', {1, 3, 5}, "", true},
        {"a card outside the group goes alone", "tB cD", 'E', Drop::LeftOfPivot, 'A', {5, 1, 2, 3, 4}, "[A]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scenes, undo steps and picture files of one case must not reach the next, so each starts
        // on an empty save folder.
        Restart(true);
        RecordShortScenes({1, 2, 3, 4, 5});
        const auto namesBefore = PictureNames();
        Clicks(c.clicks);
        const int savesBefore = saves;
        const bool couldUndo = editor->CanUndo();
        const float pivot = Card(c.beside - 'A').GetTransform().Position().x;
        const engine::Vec2 from = LeftPart(Card(c.dragged - 'A'));
        // The pivot is the card's centre: E spans 400 to 500, so a drop right of its pivot falls
        // at 470. The empty-strip point, 600, lies between the last card's end and the button at
        // 650, and a height of 400 is clear of the 200-high strip.
        const engine::Vec2 to = c.drop == Drop::RightOfPivot ? engine::Vec2 {pivot + 20, from.y}
            : c.drop == Drop::LeftOfPivot                    ? engine::Vec2 {pivot - 20, from.y}
            : c.drop == Drop::AddSceneButton                 ? Centre(*addSceneButton)
            : c.drop == Drop::EmptyStrip                     ? engine::Vec2 {600, from.y}
                                                             : engine::Vec2 {400, 400};
        DragMouse(from, to);
        Step();

        EXPECT_FALSE(dragThumb->ActiveSelf());
        EXPECT_EQ(TimelineAxes(), c.order);
        EXPECT_EQ(CardAxes(), c.order);
        EXPECT_EQ(Selection(), c.selectionAfter);
        EXPECT_EQ(saves > savesBefore, c.saved);
        // Read from disk, not from memory. After a drop that saves nothing, the file still holds
        // the order written while recording.
        const auto list = Document()["_eventTimelineList"][0]["_sceneList"];
        ASSERT_EQ(list.size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(list[i]["ControlInfo"]["Pose"][0].get<float>(), c.order[i]) << i;
        // Copies are appended, so after five scenes the two of them sit at indexes 5 and 6.
        if (c.drop == Drop::AddSceneButton) {
            const std::set<std::string> before(namesBefore.begin(), namesBefore.end());
            for (int i = 5; i < 7; ++i)
                EXPECT_EQ(before.count(Timeline()->GetSceneInfo(i)->ImageFilename), 0u) << "a copy's own picture";
        }
        // With no edit made, an undo here would reach back to something before the drag, so these
        // cases stop first.
        if (c.order == std::vector<float> {1, 2, 3, 4, 5}) {
            EXPECT_EQ(editor->CanUndo(), couldUndo) << "no edit, no undo step";
            continue;
        }
        // One step back gives the strip as it was, one forward the edit again.
        ASSERT_TRUE(couldUndo);
        ASSERT_TRUE(editor->Undo());
        Step();
        EXPECT_EQ(TimelineAxes(), (std::vector<float> {1, 2, 3, 4, 5}));
        // The names show that undo brings back the same scenes, not lookalikes with equal poses.
        EXPECT_EQ(PictureNames(), namesBefore);
        ASSERT_TRUE(editor->Redo());
        Step();
        EXPECT_EQ(CardAxes(), c.order);
    }
}

TEST_F(SceneGroupTest, TheDragThumbSaysHowManyScenesADragCarries)
{
    // The text stays empty for a single card, and also for E dragged while B to D are selected,
    // since E then goes alone.
    const struct {
        const char* clicks;
        char dragged;
        const char* count;
    } cases[] = {
        {"tB sD", 'C', "3 scenes"},
        {"tB cE", 'E', "2 scenes"},
        {"tB", 'B', ""},
        {"tB sD", 'E', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks);
        editor->UnselectAllSceneObject();
        Clicks(c.clicks);
        const engine::Vec2 from = LeftPart(Card(c.dragged - 'A'));
        Press(from);
        MoveTo(from + engine::Vec2(0, 30));
        ASSERT_TRUE(dragThumb->ActiveSelf());
        EXPECT_EQ(dragCount->GetText(), c.count);
        // Lets go on the card the drag began on, since the cases share one strip and count on its
        // order.
        MoveTo(from);
        Release(from);
        Step();
    }
}

TEST_F(SceneGroupTest, DeleteAndDuplicateTakeTheGroupAndEachIsOneUndoStep)
{
    // Copies go after the last selected card, not after the anchor: with B and D selected, 2 and 4
    // follow D and give 1 2 3 4 2 4 5, the copies reading as "EF".
    const struct {
        const char* name;
        const char* clicks;
        bool duplicate;
        std::vector<float> order;
        const char* selectionAfter;
    } cases[] = {
        {"delete a range", "tB sD", false, {1, 5}, ""},
        {"delete scattered", "tA cC cE", false, {2, 4}, ""},
        {"delete one", "tC", false, {1, 2, 4, 5}, ""},
        {"duplicate a range after its last card", "tB sC", true, {1, 2, 3, 2, 3, 4, 5}, "DE"},
        {"duplicate scattered after its last card", "tB cD", true, {1, 2, 3, 4, 2, 4, 5}, "EF"},
        {"duplicate one", "tE", true, {1, 2, 3, 4, 5, 5}, "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(true);
        RecordShortScenes({1, 2, 3, 4, 5});
        Clicks(c.clicks);
        ASSERT_TRUE(c.duplicate ? editor->DuplicateSelectedScenes() : editor->DeleteSelectedScenes());
        Step();
        EXPECT_EQ(TimelineAxes(), c.order);
        EXPECT_EQ(CardAxes(), c.order);
        // The copies are selected, the last of them the anchor, so a second copy follows them.
        std::string selected;
        for (int position : editor->SelectedPositions())
            selected += static_cast<char>('A' + position);
        EXPECT_EQ(selected, c.selectionAfter);
        // A delete leaves nothing selected, and back() on an empty list is undefined, so only
        // copies are checked.
        if (c.duplicate) {
            EXPECT_EQ(editor->SelectedScene(), &Card(editor->SelectedPositions().back()));
        }
        ASSERT_TRUE(editor->Undo());
        Step();
        EXPECT_EQ(TimelineAxes(), (std::vector<float> {1, 2, 3, 4, 5}));
    }
    editor->UnselectAllSceneObject();
    EXPECT_FALSE(editor->DeleteSelectedScenes());
    EXPECT_FALSE(editor->DuplicateSelectedScenes());
}

TEST_F(SceneGroupTest, InsertedScenesGoAfterTheAnchorOrAtTheEndAndBecomeTheSelection)
{
    // Builds the pair anew for each paste; the comparisons with p and q rely on Scene giving the
    // same first axis for the same number.
    const auto scenes = [] {
        return std::vector {testing_support::MotionSamples::Scene(40), testing_support::MotionSamples::Scene(41)};
    };
    const auto axis = [](const std::shared_ptr<kelo::SceneInfo>& scene) {
        return kelo::QuarnControlInfo::From(scene->ControlInfo)->Pose[0];
    };
    const auto pasted = scenes();
    const float p = axis(pasted[0]);
    const float q = axis(pasted[1]);
    // The group runs to D but its anchor is B, so the paste lands at indexes 2 and 3, unlike a
    // duplicate, which follows the last selected card.
    Clicks("tB sD");
    ASSERT_TRUE(editor->InsertScenes(pasted));
    Step();
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 2, p, q, 3, 4, 5}));
    EXPECT_EQ(Selection(), "C[D]");
    // Again: after the anchor, the last scene put in, so the two stay together.
    ASSERT_TRUE(editor->InsertScenes(scenes()));
    Step();
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 2, p, q, p, q, 3, 4, 5}));
    ASSERT_TRUE(editor->Undo());
    Step();
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 2, p, q, 3, 4, 5}));

    editor->UnselectAllSceneObject();
    ASSERT_TRUE(editor->InsertScenes(scenes()));
    Step();
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 2, p, q, 3, 4, 5, p, q}));
    EXPECT_FALSE(editor->InsertScenes({}));
}

TEST_F(SceneGroupTest, TheMotionToolsTakeTheGroupAndKeepItSelected)
{
    Clicks("tB cD cE");
    // Reverse works on the selected indexes alone: 2, 4, 5 become 5, 4, 2 while 1 and 3 stay put.
    // The returned list is empty, yet the selection holds and follows its scenes, so the anchor,
    // axis 2, ends at index 4.
    editor->EditScenes([](kelo::EventTimeline& timeline, std::vector<int> scenes) {
        EXPECT_EQ(scenes, (std::vector<int> {1, 3, 4}));
        kelo::MotionTools::Reverse(timeline, std::move(scenes));
        return std::vector<int>();
    });
    Step();
    // Reversed within its own slots; the same scenes stay selected, the anchor with them.
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 5, 3, 4, 2}));
    EXPECT_EQ(Selection(), "BD[E]");
    ASSERT_TRUE(editor->Undo());
    Step();
    EXPECT_EQ(CardAxes(), (std::vector<float> {1, 2, 3, 4, 5}));
}

} // namespace

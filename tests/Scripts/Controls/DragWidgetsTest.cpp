/*
 * Drives two drag widgets with simulated pointer input. LinearDragController projects the movement
 * since the previous frame on one axis and reports it through callbacks, while DragController
 * offers a two-dimensional offset that the tests poll. Raw input() calls are gathered until Step,
 * which lets a test put several events into one frame.
 */
#include "Scripts/Controls/DragController.h"
#include "Scripts/Controls/LinearDragController.h"

#include "tests/Engine/UI/EventFixture.h"

#include <string>
#include <vector>

namespace kelo {
namespace {

// A drag handle over a 300 x 300 box centred on the screen, with every callback written down.
class LinearDragTest : public testing_support::EventFixture {
protected:
    // The box reaches 150 to each side of this point, so the moves below stay well inside it.
    static constexpr engine::Vec2 kCentre {400, 300};

    void SetUp() override
    {
        engine::GameObject& box = MakeObject("Handle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
        box.AddComponent<engine::Image>();
        handle = &box.AddComponent<LinearDragController>();
        handle->SetDragStarted([this] { heard.push_back("started"); });
        // The cast to int cuts off fractions, which is enough for the whole-number moves that are
        // checked through these callbacks.
        handle->SetDragging([this](float offset) { heard.push_back("dragging " + std::to_string(int(offset))); });
        handle->SetDragEnded([this](float offset) { heard.push_back("ended " + std::to_string(int(offset))); });
    }

    LinearDragController* handle = nullptr;
};

TEST_F(LinearDragTest, ReportsEachFrameMovementOnceAndTheLastIncrementOnRelease)
{
    struct Frame {
        // Pointer is measured from the centre, while offset is the change from the row before.
        engine::Vec2 pointer;
        float offset;
        std::vector<std::string> heard;
    };
    // In the last row x goes from 20 to -10, which gives -30; the 40 in y is across the axis and
    // does not count.
    const Frame frames[] = {
        {{10, 0}, 10, {"dragging 10"}},
        // The same increment again: polled, but not reported twice.
        {{20, 0}, 10, {}},
        // A resting finger reports 0 once, then nothing.
        {{20, 0}, 0, {"dragging 0"}},
        {{20, 0}, 0, {}},
        {{-10, 40}, -30, {"dragging -30"}},
    };
    Press(kCentre);
    EXPECT_EQ(heard, (testing_support::EventLog {"started"}));
    for (const Frame& frame : frames) {
        heard.clear();
        MoveTo(kCentre + frame.pointer);
        EXPECT_FLOAT_EQ(handle->Offset(), frame.offset) << frame.pointer.x;
        EXPECT_EQ(heard, frame.heard) << frame.pointer.x;
    }
    heard.clear();
    // Staying in place brings the offset back to 0, so the release that follows has no movement
    // left to report.
    MoveTo(kCentre + engine::Vec2(-10, 40));
    heard.clear();
    Release(kCentre + engine::Vec2(-10, 40));
    EXPECT_EQ(heard, (testing_support::EventLog {"ended 0"}));
    EXPECT_FLOAT_EQ(handle->Offset(), 0);
    // Idle again: pointer movement changes nothing.
    MoveTo({250, 120});
    MoveTo({260, 120});
    EXPECT_FLOAT_EQ(handle->Offset(), 0);
}

TEST_F(LinearDragTest, PressAndReleaseInOneFrameEndsWithZero)
{
    // Both events wait for the same Step, so the drag starts and ends in one frame and no dragging
    // report comes between.
    input().MouseDown(kCentre);
    input().MouseUp(kCentre);
    Step();
    EXPECT_EQ(heard, (testing_support::EventLog {"started", "ended 0"}));
}

TEST_F(LinearDragTest, ProjectsOnTheWidgetsOwnAxis)
{
    struct Case {
        float degrees;
        bool invert;
        engine::Vec2 move;
        float offset;
    };
    // At 90 degrees the axis runs along y, so 12 in y counts in full and 12 in x gives 0. Turning
    // by 180 degrees or inverting flips the sign.
    const Case cases[] = {
        {0, false, {12, 5}, 12},
        {90, false, {0, 12}, 12},
        {90, false, {12, 0}, 0},
        {90, true, {0, 12}, -12},
        {180, false, {12, 0}, -12},
        {0, true, {12, 0}, -12},
    };
    for (const Case& c : cases) {
        handle->GetTransform().SetLocalEulerAngles({0, 0, c.degrees});
        handle->invert = c.invert;
        // The centre stays inside the turned box.
        Press(kCentre);
        MoveTo(kCentre + c.move);
        // Turning the axis involves rounding, so values such as the 0 at 90 degrees are compared
        // with a tolerance.
        EXPECT_NEAR(handle->Offset(), c.offset, 1e-4) << c.degrees << (c.invert ? " inverted" : "");
        Release(kCentre + c.move);
    }
}

TEST_F(LinearDragTest, ProjectsOnItsWorldAxisUnderATurnedParent)
{
    // Later siblings are on top, so the turned handle takes the press at the centre.
    engine::GameObject& parent = MakeObject("Turned", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    engine::GameObject& box
        = MakeObject("Turned Handle", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    box.AddComponent<engine::Image>();
    auto& turned = box.AddComponent<LinearDragController>();
    struct Case {
        float parentDegrees, ownDegrees;
        engine::Vec2 move;
        float offset;
    };
    // The axis turns by the sum of both angles: 60 + 30 = 90 puts it along y, and 150 + 30 = 180
    // reverses it. At -45 it is about (0.707, -0.707), so a move of (12, 12) gives 8.5 - 8.5 = 0.
    const Case cases[] = {
        {60, 30, {0, 12}, 12},
        {60, 30, {12, 0}, 0},
        {90, 0, {0, -12}, -12},
        {150, 30, {12, 0}, -12},
        {-45, 0, {12, 12}, 0},
    };
    for (const Case& c : cases) {
        parent.GetTransform().SetLocalEulerAngles({0, 0, c.parentDegrees});
        turned.GetTransform().SetLocalEulerAngles({0, 0, c.ownDegrees});
        Press(kCentre);
        MoveTo(kCentre + c.move);
        EXPECT_NEAR(turned.Offset(), c.offset, 1e-4) << c.parentDegrees << " + " << c.ownDegrees;
        Release(kCentre + c.move);
    }
    // The handle underneath must not have followed these drags.
    EXPECT_FLOAT_EQ(handle->Offset(), 0);
}

class DragAreaTest : public testing_support::EventFixture {
protected:
    void SetUp() override { area = &MakeBox("Area", {0, 0}, {800, 600}).AddComponent<DragController>(); }

    DragController* area = nullptr;
};

TEST_F(DragAreaTest, FollowsOneFingerAndStopsForGoodWhenASecondLands)
{
    input().TouchBegan(0, {100, 100});
    Step();
    EXPECT_EQ(area->Offset(), engine::Vec2(0, 0));
    input().TouchMoved(0, {130, 90});
    Step();
    EXPECT_EQ(area->Offset(), engine::Vec2(30, -10));
    // Both events fall into one frame: the first finger moves by 10, but the second one landing
    // ends the drag and the offset is 0.
    input().TouchMoved(0, {140, 90});
    input().TouchBegan(1, {400, 300});
    Step();
    EXPECT_EQ(area->Offset(), engine::Vec2(0, 0));
    EXPECT_FALSE(area->Moving());
    // The second finger lifts: the first one moving does not orbit again.
    input().TouchEnded(1, {400, 300});
    Step();
    // Only finger 0 is left and it moves by 40, yet the offset stays 0: the second touch ended the
    // drag and did not merely pause it.
    input().TouchMoved(0, {180, 90});
    Step();
    EXPECT_EQ(area->Offset(), engine::Vec2(0, 0));
}

TEST_F(DragAreaTest, FollowsTheHeldLeftMouseButton)
{
    // The left button counts as a touch, unlike the right one in the next test.
    Press({100, 100});
    MoveTo({90, 140});
    EXPECT_EQ(area->Offset(), engine::Vec2(-10, 40));
    Release({90, 140});
    EXPECT_EQ(area->Offset(), engine::Vec2(0, 0));
}

TEST_F(DragAreaTest, APressThatIsNoTouchEndsOnItsFirstFrame)
{
    // The right button is a pointer but not a touch: the touch count stays 0.
    input().MouseDown({100, 100}, engine::PointerButton::Right);
    Step();
    // By this frame the drag is already over, so the move of 50 is not followed.
    input().MouseMove({150, 100});
    Step();
    EXPECT_FALSE(area->Moving());
    EXPECT_EQ(area->Offset(), engine::Vec2(0, 0));
}

} // namespace
} // namespace kelo

/*
 * Checks what the event system reports as touches when fingers and the mouse are mixed. Input is
 * queued first and takes effect when a frame is stepped, after which the tests read the touch
 * count, the pointer position and the single touches. A table covers the count and position after
 * one frame; the other tests cover movement per frame, the range of valid indices and the lookup
 * of the current event system.
 */
#include "Engine/Core/Errors.h"
#include "Engine/UI/PointerButton.h"
#include "tests/Engine/UI/EventFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::InputQueue;
using engine::PointerButton;
using engine::Vec2;

struct TouchCase {
    const char* name;
    // Queues the input of a single frame; the test then steps once, so events such as a press and
    // its release arrive together.
    std::function<void(InputQueue&)> frame;
    int touchCount;
    // Expected pointer position, which is also that of touch 0 whenever there is a touch.
    Vec2 pointer;
};

class TouchCountTest : public testing_support::EventFixture, public testing::WithParamInterface<TouchCase> { };

TEST_P(TouchCountTest, CountsFingersAndTheHeldLeftButton)
{
    const TouchCase& c = GetParam();
    c.frame(input());
    Step();
    EXPECT_EQ(events.TouchCount(), c.touchCount);
    EXPECT_EQ(events.PointerPosition(), c.pointer);
    // Touch(0) throws a RangeError while nothing is held, so it is read only when the case expects
    // a touch.
    if (c.touchCount > 0) {
        EXPECT_EQ(events.Touch(0).position, c.pointer);
    }
}

INSTANTIATE_TEST_SUITE_P(Input, TouchCountTest,
    testing::Values(TouchCase {"Nothing", [](InputQueue&) {}, 0, {0, 0}},
        TouchCase {"Hover",
            [](InputQueue& q) {
                q.MouseMove({5, 6});
            },
            0, {5, 6}},
        TouchCase {"LeftHeld",
            [](InputQueue& q) {
                q.MouseDown({5, 6});
                q.MouseMove({7, 8});
            },
            1, {7, 8}},
        TouchCase {"LeftReleased",
            [](InputQueue& q) {
                q.MouseDown({5, 6});
                q.MouseUp({5, 6});
            },
            0, {5, 6}},
        TouchCase {"RightHeld",
            [](InputQueue& q) {
                q.MouseDown({5, 6}, PointerButton::Right);
            },
            0, {5, 6}},
        TouchCase {"TwoFingers",
            [](InputQueue& q) {
                q.TouchBegan(3, {10, 10});
                q.TouchBegan(7, {50, 50});
            },
            2, {10, 10}},
        TouchCase {"FirstFingerLifted",
            [](InputQueue& q) {
                q.TouchBegan(3, {10, 10});
                q.TouchBegan(7, {50, 50});
                // Touches are indexed by place and not by finger id: with finger 3 gone, finger 7
                // moves up to index 0 and the pointer follows it to (50, 50).
                q.TouchEnded(3, {10, 10});
            },
            1, {50, 50}},
        TouchCase {"FingerBeatsMouse",
            [](InputQueue& q) {
                // The held button would count as a touch on its own, but a finger replaces it: the
                // count is 1, not 2.
                q.MouseDown({5, 6});
                q.TouchBegan(0, {40, 30});
            },
            1, {40, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

using TouchStateTest = testing_support::EventFixture;

TEST_F(TouchStateTest, DeltasCoverOneFrameOnly)
{
    input().TouchBegan(0, {100, 100});
    input().TouchBegan(1, {300, 100});
    Step();
    EXPECT_EQ(events.Touch(0).deltaPosition, Vec2(0, 0));

    // Moves within one frame add up: (100, 100) to (115, 104) gives (15, 4), not just the last
    // move's (5, 4).
    input().TouchMoved(0, {110, 100});
    input().TouchMoved(0, {115, 104});
    input().TouchMoved(1, {300, 90});
    Step();
    EXPECT_EQ(events.Touch(0).deltaPosition, Vec2(15, 4));
    EXPECT_EQ(events.Touch(1).deltaPosition, Vec2(0, -10));
    EXPECT_EQ(events.Touch(1).fingerId, 1);

    // Both fingers stay down without moving, so the delta must drop back to zero and not repeat
    // the last one.
    Step();
    EXPECT_EQ(events.Touch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(TouchStateTest, HeldMouseMovesLikeOneFinger)
{
    input().MouseMove({500, 500});
    Step();
    input().MouseDown({100, 100});
    Step();
    EXPECT_EQ(events.Touch(0).deltaPosition, Vec2(0, 0)); // the hover before the press is no movement

    // Measured from the press at (100, 100): 130 - 100 = 30 and 90 - 100 = -10.
    MoveTo({130, 90});
    EXPECT_EQ(events.Touch(0).deltaPosition, Vec2(30, -10));
    EXPECT_EQ(events.Touch(0).position, Vec2(130, 90));
}

TEST_F(TouchStateTest, TouchOutsideTheCountIsARangeError)
{
    EXPECT_THROW(events.Touch(0), engine::RangeError);
    // One held button makes index 0 the only valid one; both 1 and -1 must throw.
    Press({1, 1});
    EXPECT_NO_THROW(events.Touch(0));
    EXPECT_THROW(events.Touch(1), engine::RangeError);
    EXPECT_THROW(events.Touch(-1), engine::RangeError);
}

TEST_F(TouchStateTest, CurrentIsTheLiveEventSystemOfTheWorld)
{
    EXPECT_EQ(engine::EventSystem::Current(world), &events);
    events.SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::Current(world), nullptr);
}

} // namespace

/*
 * Moves an on-screen stick by finger, by mouse and by values set from code, and reads back its
 * axes and handle. An axis value is the offset from the stick's centre divided by its radius,
 * limited to the unit circle and then shaped by dead zone, axis choice and snapping. Finger input
 * needs a frame to take effect, while values set from code can be read at once.
 */
#include "Engine/UI/Joystick.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Joystick;
using engine::RectTransform;
using engine::Vec2;
using Axes = Joystick::AxisOptions;

// A stick whose background is 200 x 200 around the screen centre (400, 300): radius 100.
class JoystickTest : public testing_support::EventFixture {
protected:
    JoystickTest()
    {
        stick.background = RectTransform::Of(base);
        stick.handle = RectTransform::Of(knob);
    }

    // The offset is in canvas units from the rest position, so (0, 0) means the handle is centred.
    void ExpectHandleAt(Vec2 offset) const
    {
        const Vec2 actual = RectTransform::Of(knob).AnchoredPosition();
        EXPECT_NEAR(actual.x, offset.x, 1e-4f);
        EXPECT_NEAR(actual.y, offset.y, 1e-4f);
    }

    // Declaration order is also build order: base must exist before the stick is added to it and
    // before knob is made its child.
    engine::GameObject& base = MakeBox("Stick", {300, 200}, {200, 200});
    Joystick& stick = base.AddComponent<Joystick>();
    engine::GameObject& knob = MakeBox("Knob", base, {380, 280}, {40, 40});
};

// One row of settings, the finger's end position in screen pixels and the axis values expected
// from it.
struct StickCase {
    const char* name;
    Axes axes;
    float deadZone;
    bool snapX;
    bool snapY;
    Vec2 finger;
    Vec2 value;
};

class JoystickValueTest : public JoystickTest, public testing::WithParamInterface<StickCase> { };

TEST_P(JoystickValueTest, ReadsTheFingerOffsetOverTheRadius)
{
    const StickCase& c = GetParam();
    stick.axisOptions = c.axes;
    stick.deadZone = c.deadZone;
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    input().TouchBegan(0, {400, 300});
    // Queued in the same frame as the touch, so the value must follow from a press and one move.
    // The move may be shorter than the drag threshold: 4 right and 3 down still reads (0.04,
    // -0.03).
    input().TouchMoved(0, c.finger);
    Step();
    EXPECT_NEAR(stick.Horizontal(), c.value.x, 1e-4f);
    EXPECT_NEAR(stick.Vertical(), c.value.y, 1e-4f);
}

// The diagonal (100, 100) over radius 100 is (1, 1), which is cut to length 1 as 0.70711 each. In
// the dead zone case (0.2, 0.2) has length 0.283, below 0.3, and reads zero, while 0.4 passes
// unchanged instead of being rescaled. In the last row the finger is mostly above the centre, yet
// x still snaps to -1 because a single axis ignores the angle. GoogleTest uses the names as test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Settings, JoystickValueTest,
    testing::Values(StickCase {"Half", Axes::Both, 0, false, false, {450, 300}, {.5f, 0}},
        StickCase {"SmallMoveBelowDragThreshold", Axes::Both, 0, false, false, {404, 297}, {.04f, -.03f}},
        StickCase {"ClampedToTheCircle", Axes::Both, 0, false, false, {600, 300}, {1, 0}},
        StickCase {"DiagonalClamped", Axes::Both, 0, false, false, {500, 400}, {.70711f, .70711f}},
        StickCase {"InsideDeadZone", Axes::Both, .3f, false, false, {420, 320}, {0, 0}},
        StickCase {"PastDeadZone", Axes::Both, .3f, false, false, {440, 300}, {.4f, 0}},
        StickCase {"HorizontalOnly", Axes::Horizontal, 0, false, false, {450, 350}, {.5f, 0}},
        StickCase {"VerticalOnly", Axes::Vertical, 0, false, false, {450, 350}, {0, .5f}},
        StickCase {"SnapNearHorizontal", Axes::Both, 0, true, true, {450, 310}, {1, 0}},
        StickCase {"SnapNearVertical", Axes::Both, 0, true, true, {410, 250}, {0, -1}},
        StickCase {"SnapDiagonal", Axes::Both, 0, true, true, {370, 330}, {-1, 1}},
        StickCase {"SnapOneAxis", Axes::Both, 0, true, false, {450, 310}, {1, .1f}},
        StickCase {"SnapSingleAxisMode", Axes::Horizontal, 0, true, false, {390, 380}, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, HandleFollowsWithinItsRangeAndReleaseRecentres)
{
    stick.handleRange = 0.5f;
    Press({400, 300});
    // The offset (60, -80) has length 100, exactly the radius. Half the range puts the handle at
    // (30, -40), and the longer move after it stops at 50.
    MoveTo({460, 220});
    ExpectHandleAt({30, -40});
    MoveTo({700, 300});
    ExpectHandleAt({50, 0});

    Release({700, 300});
    EXPECT_EQ(stick.Horizontal(), 0);
    EXPECT_EQ(stick.Vertical(), 0);
    ExpectHandleAt({0, 0});
}

TEST_F(JoystickTest, TwoSticksFollowTheirOwnFingers)
{
    // This stick has neither background nor handle set and works from its own rectangle: centre
    // (50, 50) and radius 50, so 25 pixels down reads -0.5.
    auto& other = MakeBox("Other", {0, 0}, {100, 100}).AddComponent<Joystick>();
    input().TouchBegan(0, {400, 300});
    input().TouchBegan(1, {50, 50});
    input().TouchBegan(2, {420, 300}); // a second finger on the first stick changes nothing
    input().TouchMoved(0, {450, 300});
    input().TouchMoved(1, {50, 25});
    input().TouchMoved(2, {300, 300});
    Step();
    EXPECT_FLOAT_EQ(stick.Horizontal(), .5f);
    EXPECT_FLOAT_EQ(other.Vertical(), -.5f);

    // Lifting the ignored finger must not recentre the first stick, which still belongs to finger
    // 0.
    input().TouchEnded(2, {300, 300});
    input().TouchEnded(1, {50, 25});
    Step();
    EXPECT_FLOAT_EQ(stick.Horizontal(), .5f);
    EXPECT_FLOAT_EQ(other.Vertical(), 0);
}

TEST_F(JoystickTest, ValuesAreRelativeOnAScaledCanvas)
{
    canvas.SetReferenceResolution({400, 300}); // two pixels per canvas unit
    // The stick keeps its canvas layout and now covers 400 x 400 pixels.
    const engine::RectF area = RectTransform::Of(base).ScreenRect();
    ASSERT_FLOAT_EQ(area.width, 400);
    Press(area.Center());
    // The radius is 100 units, or 200 pixels here, so 100 pixels read 0.5. Dividing pixels by
    // units would give 1.
    MoveTo(area.Center() + Vec2(100, 0));
    EXPECT_FLOAT_EQ(stick.Horizontal(), .5f);
}

} // namespace

namespace {

// A value from code passes through the same limits as a finger: (1, 1) is cut to length 1, and
// (0.1, 0.1) has length 0.141, inside a dead zone of 0.2.
TEST_F(JoystickTest, AnOutsideValueIsShapedLikeAFingersAndGivesWayToOne)
{
    struct Case {
        Axes axes;
        float deadZone;
        Vec2 value;
        Vec2 read;
    };
    const Case cases[] = {
        {Axes::Both, 0, {0.5f, -0.25f}, {0.5f, -0.25f}},
        {Axes::Both, 0, {1, 1}, {0.70710678f, 0.70710678f}},
        {Axes::Both, 0.2f, {0.1f, 0.1f}, {0, 0}},
        {Axes::Horizontal, 0, {0.3f, 0.9f}, {0.3f, 0}},
        {Axes::Vertical, 0, {0.3f, 0.9f}, {0, 0.9f}},
    };
    for (const Case& c : cases) {
        stick.axisOptions = c.axes;
        stick.deadZone = c.deadZone;
        stick.SetExternalInput(c.value);
        EXPECT_NEAR(stick.Horizontal(), c.read.x, 1e-5f);
        EXPECT_NEAR(stick.Vertical(), c.read.y, 1e-5f);
    }
    // The last case leaves the stick on its vertical axis alone, which would turn the next value
    // into zero.
    stick.axisOptions = Axes::Both;
    stick.deadZone = 0;
    stick.SetExternalInput({0.5f, 0});
    ExpectHandleAt({50, 0});
    // A finger on the stick wins until it lifts.
    input().TouchBegan(0, {400, 300});
    input().TouchMoved(0, {400, 350});
    Step();
    // Discarded while the finger is down: the reading stays at the finger's 50 / 100 = 0.5
    // upwards.
    stick.SetExternalInput({1, 0});
    EXPECT_NEAR(stick.Horizontal(), 0, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-5f);
}

} // namespace

/*
 * Checks how anchored rectangles are laid out, from anchors, pivot, position and size to local and
 * screen rectangles. Most tests build objects on an 800 x 600 canvas, change a rectangle, its
 * transform, its parent or the canvas, and read the result back, often without stepping a frame,
 * so a query has to reflect pending changes. One test counts layouts per frame instead, to check
 * that only affected rectangles are laid out again. Screen rectangles are in pixels with the
 * origin at the bottom left.
 */
#include "Engine/UI/RectTransform.h"
#include "Engine/Core/World.h"
#include "tests/Engine/UI/UiFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using engine::RectF;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using testing_support::RectLayout;

// Allows a small difference in each part, since the values come out of float arithmetic, and
// prints the whole actual rectangle on a mismatch.
void ExpectRectNear(const RectF& actual, const RectF& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << actual;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << actual;
}

struct LayoutCase {
    const char* name;
    // Given in the order minimum anchor, maximum anchor, pivot, anchored position, size delta.
    RectLayout layout;
    // Measured from the pivot in canvas units, so a centred pivot gives negative minimums.
    RectF local;
    RectF screen;
};

class RectLayoutTest : public testing_support::UiFixture, public testing::WithParamInterface<LayoutCase> { };

// For TopRight the anchor is (800, 600), and the offset puts the pivot, here the top right corner,
// at (790, 580); taking off 100 x 50 gives the minimum (690, 530). With stretched anchors the size
// delta is added to the anchored span, so StretchWithMargins is 800 - 20 = 780 wide and 600 - 40 =
// 560 high.
TEST_P(RectLayoutTest, PlacesTheRectangleOnTheCanvas)
{
    const LayoutCase& c = GetParam();
    const RectTransform& rect = RectTransform::Of(MakeObject("Widget", c.layout));
    ExpectRectNear(rect.Rect(), c.local);
    ExpectRectNear(rect.ScreenRect(), c.screen);
}

// Canvas of 800 x 600 pixels, one pixel per canvas unit.
INSTANTIATE_TEST_SUITE_P(Anchors, RectLayoutTest,
    testing::Values(LayoutCase {"Centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {-50, -25, 100, 50},
                        {350, 275, 100, 50}},
        LayoutCase {"BottomLeft", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {0, 0, 100, 50}, {10, 20, 100, 50}},
        LayoutCase {
            "TopRight", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {-100, -50, 100, 50}, {690, 530, 100, 50}},
        LayoutCase {"TopLeftPivotOnCentreAnchor", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}},
            {0, -50, 100, 50}, {400, 250, 100, 50}},
        LayoutCase {"StretchWithMargins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {-390, -280, 780, 560},
            {10, 20, 780, 560}},
        LayoutCase {"TopBar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}}, {-400, -100, 800, 100}, {0, 500, 800, 100}},
        LayoutCase {"StretchOffset", {{0, 0}, {.5f, 1}, {0, 0}, {5, 0}, {0, 0}}, {0, 0, 400, 600}, {5, 0, 400, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectTransformTest = testing_support::UiFixture;

TEST_F(RectTransformTest, NestedRectanglesLayOutAgainstTheirParent)
{
    auto& panel = MakeObject("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
    auto& right = MakeObject("Right", panel, {{.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    auto& corner = MakeObject("Corner", right, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    // Right covers the right half of the panel, from 100 + 0.5 * 200 = 200, at full height. Corner
    // hangs from its top right at (300, 300), hence 290.
    ExpectRectNear(RectTransform::Of(right).ScreenRect(), {200, 100, 100, 200});
    ExpectRectNear(RectTransform::Of(corner).ScreenRect(), {290, 290, 10, 10});

    // Moving the parent carries the children along.
    RectTransform::Of(panel).SetAnchoredPosition({0, 0});
    ExpectRectNear(RectTransform::Of(corner).ScreenRect(), {190, 190, 10, 10});
}

TEST_F(RectTransformTest, PlainObjectsInBetweenDoNotChangeTheParentRectangle)
{
    auto& panel = MakeObject("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
    auto& group = world.CreateObject("Group", &panel); // no RectTransform of its own
    group.GetTransform().SetLocalPosition({30, 40, 0});
    auto& badge = MakeObject("Badge", group, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
    ExpectRectNear(RectTransform::Of(badge).ScreenRect(), {280, 280, 20, 20});

    // The panel's layout is applied by hand here instead of by a frame. The badge stays 20 in from
    // the panel's corner at (300, 300), whichever way the group is shifted.
    group.GetTransform().SetLocalPosition({-50, 0, 0});
    RectTransform::Of(panel).ApplyLayout();
    ExpectRectNear(RectTransform::Of(badge).ScreenRect(), {280, 280, 20, 20});
}

TEST_F(RectTransformTest, ScreenSizeChangeReflowsStretchedChildren)
{
    auto& bar = MakeObject("Bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}});
    canvas.SetScreenSize(1000, 400);
    ExpectRectNear(RectTransform::Of(bar).ScreenRect(), {0, 300, 1000, 100});
    // The pivot's world position is its screen position.
    const Vec3 pivot = bar.GetTransform().Position();
    EXPECT_FLOAT_EQ(pivot.x, 500);
    EXPECT_FLOAT_EQ(pivot.y, 400);
}

struct ScaleCase {
    Vec2 reference;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two
    // geometrically.
    float match;
    Vec2 screen;
    float scale;
};

TEST_F(RectTransformTest, CanvasScalesWithScreenSize)
{
    // A 1600 x 600 screen against 800 x 600 has the ratios 2 and 1, so a match of one half gives
    // 2^0.5 * 1^0.5 = sqrt(2), not the average 1.5.
    const ScaleCase cases[] = {
        {{0, 0}, 0, {1600, 600}, 1}, // no reference: constant pixel size
        {{800, 600}, 0, {1600, 600}, 2},
        {{800, 600}, 1, {1600, 600}, 1},
        {{800, 600}, .5f, {1600, 600}, std::sqrt(2.0f)},
        {{800, 600}, .5f, {400, 300}, .5f},
    };
    for (const ScaleCase& c : cases) {
        canvas.SetReferenceResolution(c.reference);
        canvas.SetMatchWidthOrHeight(c.match);
        canvas.SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.reference.x << " " << c.match;
        // The canvas still covers the whole screen in pixels, whatever its scale.
        ExpectRectNear(canvas.GetRectTransform().ScreenRect(), {0, 0, c.screen.x, c.screen.y});
    }
}

TEST_F(RectTransformTest, ScaledCanvasMapsCanvasUnitsToPixels)
{
    canvas.SetReferenceResolution({400, 300}); // screen 800 x 600: two pixels per unit
    auto& widget = MakeObject("Widget", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 0}, {100, 50}});
    auto& rect = RectTransform::Of(widget);
    EXPECT_FLOAT_EQ(rect.Width(), 100);
    // The centre is 400 + 10 * 2 = 420 and the width 100 * 2 = 200, so the left edge is at 320.
    // Width() above stays in canvas units.
    ExpectRectNear(rect.ScreenRect(), {320, 250, 200, 100});
    EXPECT_TRUE(rect.ContainsScreenPoint({321, 251}));
    EXPECT_FALSE(rect.ContainsScreenPoint({319, 300}));
}

TEST_F(RectTransformTest, RotationAndScaleApplyToHitTestsAndBounds)
{
    auto& slider = MakeObject("Slider", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 20}});
    slider.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const auto& rect = RectTransform::Of(slider);
    ExpectRectNear(rect.ScreenRect(), {390, 200, 20, 200});
    // This point is inside only because of the rotation, and the next one would be inside only
    // without it, so a test against the unrotated box fails both.
    EXPECT_TRUE(rect.ContainsScreenPoint({400, 380}));
    EXPECT_FALSE(rect.ContainsScreenPoint({480, 300}));
    EXPECT_NEAR(slider.GetTransform().EulerAngles().z, 90, 1e-3f);

    slider.GetTransform().SetLocalEulerAngles({0, 0, 0});
    slider.GetTransform().SetLocalScale({2, 0.5f, 1});
    // The scale works about the centred pivot at (400, 300): 200 * 2 = 400 wide and 20 * 0.5 = 10
    // high.
    ExpectRectNear(rect.ScreenRect(), {200, 295, 400, 10});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheAnchors)
{
    auto& half = MakeObject("Half", {{0, 0}, {.5f, 1}, {0, 0}, {0, 0}, {0, 0}});
    auto& rect = RectTransform::Of(half);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_FLOAT_EQ(rect.Width(), 300);
    EXPECT_FLOAT_EQ(rect.Height(), 100);
    // The anchors span 400 x 600, so the size is reached through the delta: 300 - 400 = -100 and
    // 100 - 600 = -500.
    EXPECT_EQ(rect.SizeDelta(), Vec2(-100, -500));
    EXPECT_EQ(rect.AnchorMax(), Vec2(.5f, 1));
}

TEST_F(RectTransformTest, MovesMadeOnTheTransformAreAdopted)
{
    auto& thumb = MakeObject("Thumb", {{0, 0}, {0, 0}, {.5f, .5f}, {50, 50}, {40, 40}});
    // Moves the object through its transform, not its rectangle. With both anchors at the canvas's
    // corner, the anchored position must come back as the same (300, 200).
    thumb.GetTransform().SetPosition({300, 200, 0});
    auto& rect = RectTransform::Of(thumb);
    ExpectRectNear(rect.ScreenRect(), {280, 180, 40, 40});
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(300, 200));

    // Re-parenting that keeps the world pose keeps the screen rectangle.
    auto& panel = MakeObject("Panel", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 300}});
    // The panel's bottom left is at (400, 300), so keeping the world pose turns the anchored
    // position into (-100, -100).
    thumb.SetParent(&panel, true);
    ExpectRectNear(rect.ScreenRect(), {280, 180, 40, 40});
    // One that does not keeps the anchored position, now against the new parent.
    thumb.SetParent(&canvas.GetGameObject(), false);
    // That (-100, -100) now counts from the canvas's corner, and half the size of 40 comes off for
    // the centred pivot.
    ExpectRectNear(rect.ScreenRect(), {-120, -120, 40, 40});
}

} // namespace

// A panel with a stretched child holding a corner badge, and a fixed sibling; each case changes
// something after a frame that laid everything out, then runs one more frame.
TEST_F(RectTransformTest, AFrameLaysOutOnlyWhatChangedAndOnlyOnce)
{
    auto& panel = MakeObject("Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}});
    auto& stretched = MakeObject("Stretched", panel, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}});
    auto& badge = MakeObject("Badge", stretched, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    auto& fixed = MakeObject("Fixed", panel, {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}});
    // Same order as the counts in each case; the two are matched by index.
    RectTransform* rects[] = {
        &RectTransform::Of(panel), &RectTransform::Of(stretched), &RectTransform::Of(badge), &RectTransform::Of(fixed)};

    struct Case {
        const char* name;
        std::function<void()> change;
        std::array<int, 4> layouts; // panel, stretched, badge, fixed
    };
    // The cases build on each other, so the panel is already at (90, 90) when it is resized.
    // Moving it lays out the panel alone, because its children keep their place relative to it,
    // while resizing it reaches all four. In the last case the query forces a layout of stretched
    // and badge, and the setter after it costs stretched a second one but leaves the badge at one.
    const Case cases[] = {
        {"nothing", [] {}, {0, 0, 0, 0}},
        {"an unchanged value",
            [&] {
                RectTransform::Of(panel).SetSizeDelta({200, 200});
            },
            {0, 0, 0, 0}},
        {"a move",
            [&] {
                RectTransform::Of(fixed).SetAnchoredPosition({8, 8});
            },
            {0, 0, 0, 1}},
        {"a move of a parent",
            [&] {
                RectTransform::Of(panel).SetAnchoredPosition({90, 90});
            },
            {1, 0, 0, 0}},
        {"several setters",
            [&] {
                auto& rect = RectTransform::Of(fixed);
                rect.SetSizeDelta({40, 40});
                rect.SetPivot({.5f, .5f});
                rect.SetAnchoredPosition({30, 30});
            },
            {0, 0, 0, 1}},
        {"a resize",
            [&] {
                RectTransform::Of(panel).SetSizeDelta({300, 200});
            },
            {1, 1, 1, 1}},
        {"a query between setters",
            [&] {
                auto& rect = RectTransform::Of(stretched);
                rect.SetSizeDelta({-40, -40});
                EXPECT_FLOAT_EQ(RectTransform::Of(badge).ScreenRect().x, 90 + 300 - 20 - 10);
                rect.SetAnchoredPosition({1, 0});
            },
            {0, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        // Finishes pending layout first, so the counts taken next contain nothing from an earlier
        // case.
        Step();
        // LayoutCount keeps running across cases, so only the difference over this case's change
        // and frame is compared.
        std::array<std::uint64_t, 4> before {};
        for (std::size_t i = 0; i < before.size(); ++i)
            before[i] = rects[i]->LayoutCount();
        c.change();
        Step();
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(rects[i]->LayoutCount() - before[i], static_cast<std::uint64_t>(c.layouts[i]))
                << c.name << ", rectangle " << rects[i]->GetGameObject().Name();
    }
    // And what was laid out is where the values say.
    ExpectRectNear(RectTransform::Of(badge).ScreenRect(), {90 + 300 - 20 + 1 - 10, 90 + 200 - 20 - 10, 10, 10});
    // The panel is at 90 and the pivot was centred by an earlier case, so half of the 40 comes off
    // the anchored 30.
    ExpectRectNear(RectTransform::Of(fixed).ScreenRect(), {90 + 30 - 20, 90 + 30 - 20, 40, 40});
}

TEST_F(RectTransformTest, ARectangleMovedUnderAnotherParentLaysOutAgainstIt)
{
    auto& left = MakeObject("Left", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    auto& right = MakeObject("Right", {{0, 0}, {0, 0}, {0, 0}, {400, 0}, {300, 100}});
    auto& fill = MakeObject("Fill", left, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    Step();
    fill.SetParent(&right, false);
    // Read without stepping a frame, so the query itself must notice the new parent.
    ExpectRectNear(RectTransform::Of(fill).ScreenRect(), {400, 0, 300, 100});
    // A rectangle given to a plain object in between becomes the one laid out against.
    auto& group = world.CreateObject("Group", &right);
    fill.SetParent(&group, false);
    MakeObject("Inset", right, {});
    auto& box = RectTransform::Of(group);
    box.SetAnchors({0, 0}, {0, 0});
    box.SetPivot({0, 0});
    box.SetSizeDelta({50, 20});
    // With its anchors and pivot at zero the group's box sits at the bottom left of Right, (400,
    // 0), and the stretched fill now takes its 50 x 20 instead of the 300 x 100 further up.
    ExpectRectNear(RectTransform::Of(fill).ScreenRect(), {400, 0, 50, 20});
}

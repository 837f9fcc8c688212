#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectMask.h"
#include "tests/Engine/UI/EventFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vec2;

// A 300 x 100 viewport at (100, 100) over a 900 wide content strip.
class ScrollRectTest : public testing_support::EventFixture {
protected:
    ScrollRectTest()
    {
        view.AddComponent<engine::RectMask>();
        scroll.viewport = RectTransform::Of(view);
        scroll.content = RectTransform::Of(strip);
    }

    float ContentLeft() const { return RectTransform::Of(strip).ScreenRect().x; }
    void Drag(float dx)
    {
        Press({250, 150});
        MoveTo({250 + dx * 0.5f, 150});
        MoveTo({250 + dx, 150});
        Release({250 + dx, 150});
    }

    engine::GameObject& root = MakeBox("Scroll", {100, 100}, {300, 100});
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    engine::GameObject& view = MakeObject("Viewport", root, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    engine::GameObject& strip = MakeObject("Content", view, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {900, 0}});
};

TEST_F(ScrollRectTest, DragMovesTheContentWithinItsEnds)
{
    const struct {
        float dx;
        float left;
        float normalized;
    } cases[] = {
        {-200, -100, 200.0f / 600}, // 200 of the 600 that can scroll
        {-1000, -500, 1}, // stops with the right end at the viewport's right edge
        {300, 100, 0}, // stops with the left end at the viewport's left edge
    };
    for (const auto& c : cases) {
        scroll.SetHorizontalNormalizedPosition(0);
        Drag(c.dx);
        EXPECT_FLOAT_EQ(ContentLeft(), c.left) << c.dx;
        EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), c.normalized, 1e-5f) << c.dx;
    }
}

TEST_F(ScrollRectTest, WheelScrollsAndNormalizedPositionPlacesTheContent)
{
    input().MouseMove({250, 150});
    input().Wheel({0, -2});
    Step();
    EXPECT_FLOAT_EQ(ContentLeft(), 100 - 40);
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentLeft(), 100 - 300);
    scroll.SetHorizontalNormalizedPosition(3);
    EXPECT_FLOAT_EQ(ContentLeft(), 100 - 600);
}

TEST_F(ScrollRectTest, ShrunkOrNarrowContentComesBackToTheEdges)
{
    scroll.SetHorizontalNormalizedPosition(1);
    RectTransform::Of(strip).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);
    scroll.UpdateBounds();
    EXPECT_FLOAT_EQ(ContentLeft(), 0);

    RectTransform::Of(strip).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    Step(); // bounds are kept each frame too
    EXPECT_FLOAT_EQ(ContentLeft(), 100);
    Drag(-100);
    EXPECT_FLOAT_EQ(ContentLeft(), 100);
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ButtonsInTheContentScrollInsteadOfClickingAndHideOutsideTheViewport)
{
    auto& near = MakeBox("Near", strip, {150, 100}, {100, 100}).AddComponent<engine::Button>();
    MakeBox("Far", strip, {700, 100}, {100, 100}).AddComponent<engine::Button>();
    int clicks = 0;
    near.OnClick().AddListener([&] { ++clicks; });

    // Far lies outside the viewport, which clips it.
    EXPECT_EQ(events.Raycast({750, 150}), nullptr);
    view.GetComponent<engine::RectMask>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast({750, 150}), world.Find("Far"));
    view.GetComponent<engine::RectMask>()->SetEnabled(true);
    Drag(-50);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ContentLeft(), 50);
    Click({150, 150});
    EXPECT_EQ(clicks, 1);
}

} // namespace

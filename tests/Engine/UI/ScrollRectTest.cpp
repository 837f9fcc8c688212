#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/Scrollbar.h"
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

TEST_F(ScrollRectTest, ScrollIntoViewMovesTheLeastThatShowsATarget)
{
    // A 200 wide box on the content, from `at` units from its left end.
    engine::GameObject& box = MakeObject("Box", strip, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {200, 0}});
    const struct {
        float scrolled; // content left before, screen pixels
        float at;
        float width;
        float left; // content left after
    } cases[] = {
        {100, 50, 200, 100}, // already shown whole: no move
        {100, 400, 200, -200}, // right of the view: its right edge comes to the view's
        {-500, 100, 200, 0}, // left of the view: its left edge comes to the view's
        {100, 500, 400, -400}, // longer than the view: its left edge comes to the view's
        {100, 800, 100, -500}, // at the content's end: never past the content's limits
    };
    for (const auto& c : cases) {
        scroll.SetHorizontalNormalizedPosition((100 - c.scrolled) / 600);
        ASSERT_FLOAT_EQ(ContentLeft(), c.scrolled);
        RectTransform& rect = RectTransform::Of(box);
        rect.SetAnchoredPosition({c.at, 0});
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, c.width);
        scroll.ScrollIntoView(rect);
        EXPECT_FLOAT_EQ(ContentLeft(), c.left) << c.at << " " << c.width;
    }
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

// A 100 x 300 viewport at (100, 100) over a 900 tall list hanging from its top edge.
class VerticalScrollRectTest : public testing_support::EventFixture {
protected:
    VerticalScrollRectTest()
    {
        view.AddComponent<engine::RectMask>();
        scroll.vertical = true;
        scroll.viewport = RectTransform::Of(view);
        scroll.content = RectTransform::Of(list);
        RectTransform::Of(list).SetPivot({0.5f, 1});
        Step();
    }
    float ContentTop() const
    {
        const engine::RectF rect = RectTransform::Of(list).ScreenRect();
        return rect.y + rect.height;
    }

    engine::GameObject& root = MakeBox("Scroll", {100, 100}, {100, 300});
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    engine::GameObject& view = MakeObject("Viewport", root, {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
    engine::GameObject& list = MakeObject("Content", view, {{0, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 900}});
};

TEST_F(VerticalScrollRectTest, ListsRestAtTheTopAndScrollDownToTheirLastRow)
{
    EXPECT_FLOAT_EQ(ContentTop(), 400);
    // Dragging up brings later rows into view, down to the last one and no further.
    const struct {
        float dy;
        float top;
        float normalized;
    } drags[] = {{200, 600, 200.0f / 600}, {1000, 1000, 1}, {-400, 600, 200.0f / 600}, {-1000, 400, 0}};
    for (const auto& d : drags) {
        Press({150, 250});
        MoveTo({150, 250 + d.dy * 0.5f});
        MoveTo({150, 250 + d.dy});
        Release({150, 250 + d.dy});
        EXPECT_FLOAT_EQ(ContentTop(), d.top) << d.dy;
        EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), d.normalized, 1e-5f) << d.dy;
    }
    // The wheel turned towards the user moves on down the list.
    input().MouseMove({150, 250});
    input().Wheel({0, -2});
    Step();
    EXPECT_FLOAT_EQ(ContentTop(), 440);
    // A short list stays at the top.
    RectTransform::Of(list).SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    Step();
    EXPECT_FLOAT_EQ(ContentTop(), 400);
}

TEST_F(ScrollRectTest, AScrollbarShowsThePartInSightAndItsHandleMovesTheContent)
{
    // A 300 wide track under the view: a third of the content is in sight.
    engine::GameObject& track = MakeBox("Track", {100, 60}, {300, 20});
    engine::GameObject& handle = MakeObject("Handle", track, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    handle.AddComponent<engine::Image>();
    auto& bar = track.AddComponent<engine::Scrollbar>();
    bar.scrollRect = scroll;
    bar.handle = RectTransform::Of(handle);
    EXPECT_NEAR(scroll.VisibleFraction(), 1.0f / 3, 1e-5f);
    Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(handle).ScreenRect().width, 100);
    EXPECT_FLOAT_EQ(RectTransform::Of(handle).ScreenRect().x, 100);

    // The handle dragged by half its travel (200 px) shows the middle of the content.
    Press({150, 70});
    MoveTo({200, 70});
    MoveTo({250, 70});
    Release({250, 70});
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-5f);
    Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(handle).ScreenRect().x, 200);
    // Past the end it stops there.
    Press({250, 70});
    MoveTo({350, 70});
    MoveTo({600, 70});
    Release({600, 70});
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 1);
    // The content moved by other means moves the handle too.
    scroll.SetHorizontalNormalizedPosition(0);
    Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(handle).ScreenRect().x, 100);
}

} // namespace

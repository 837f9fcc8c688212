/*
 * Checks where a horizontal layout group places the children of a row, in screen pixels from the
 * bottom left. The fixture builds the row, its group and three children; the tests change a
 * setting or a child and compare the corners that result. Some tests call Rebuild directly, while
 * others only step a frame and so cover the group's own update.
 */
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "tests/Engine/UI/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::HorizontalLayoutGroup;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

// A 400 x 100 row at the screen's bottom-left with three children 100, 50 and 150 wide, each
// with another pivot, spacing 10 and padding left 5, right 5, top 4, bottom 6.
class HorizontalLayoutGroupTest : public testing_support::UiFixture {
protected:
    HorizontalLayoutGroupTest()
    {
        group.spacing = 10;
        group.padding = {5, 5, 4, 6};
        const struct {
            const char* name;
            float width;
            Vec2 pivot;
        } items[] = {{"A", 100, {.5f, .5f}}, {"B", 50, {0, 0}}, {"C", 150, {1, 1}}};
        // The centred anchors, the offset and the differing pivots all disagree with a tidy row,
        // so the expected corners come out only if the group overrides the position and allows for
        // each pivot.
        for (const auto& item : items)
            MakeObject(item.name, row, {{.5f, .5f}, {.5f, .5f}, item.pivot, {33, 44}, {item.width, 40}});
    }

    // Left and bottom screen edges of each shown child.
    std::vector<Vec2> Corners() const
    {
        std::vector<Vec2> corners;
        for (engine::GameObject* child : row.Children())
            if (child->ActiveSelf())
                corners.push_back(RectTransform::Of(*child).ScreenRect().Min());
        return corners;
    }

    // Has to stay above the group, whose initializer uses it; both exist before the constructor
    // body adds the children.
    engine::GameObject& row = MakeObject("Row", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}});
    HorizontalLayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
};

TEST_F(HorizontalLayoutGroupTest, PlacesChildrenLeftToRightByAlignment)
{
    // Free space: 400 - 10 - 300 = 70 wide (after spacing), 90 - 40 = 50 high.
    const struct {
        TextAnchor alignment;
        std::vector<Vec2> corners;
    } cases[] = {
        {TextAnchor::UpperLeft, {{5, 56}, {115, 56}, {175, 56}}},
        {TextAnchor::MiddleCenter, {{40, 31}, {150, 31}, {210, 31}}},
        {TextAnchor::LowerRight, {{75, 6}, {185, 6}, {245, 6}}},
    };
    // UpperLeft starts at the left padding 5, then 5 + 100 + 10 = 115 and 115 + 50 + 10 = 175,
    // with bottoms at 100 - 4 - 40 = 56. MiddleCenter adds half the free space: 5 + 35 = 40 and 6
    // + 25 = 31.
    for (const auto& c : cases) {
        group.childAlignment = c.alignment;
        group.Rebuild();
        EXPECT_EQ(Corners(), c.corners) << static_cast<int>(c.alignment);
    }
    // Sizes survive the switch to top-left anchors.
    EXPECT_EQ(RectTransform::Of(*row.Find("C")).Rect().Size(), Vec2(150, 40));
}

TEST_F(HorizontalLayoutGroupTest, SkipsInactiveChildrenAndFollowsSiblingOrder)
{
    row.Find("A")->SetActive(false);
    row.Find("C")->SetAsFirstSibling();
    // A takes neither width nor spacing while it is off, so B follows C at 5 + 150 + 10 = 165.
    group.Rebuild();
    EXPECT_FLOAT_EQ(RectTransform::Of(*row.Find("C")).ScreenRect().x, 5);
    EXPECT_FLOAT_EQ(RectTransform::Of(*row.Find("B")).ScreenRect().x, 165);
}

TEST_F(HorizontalLayoutGroupTest, FitsItsWidthToTheRowEachFrame)
{
    group.fitSizeToChildren = true;
    Step();
    // The 320 is 100 + 50 + 150 plus two gaps of 10; D later adds 70 and a third gap.
    EXPECT_FLOAT_EQ(RectTransform::Of(row).Width(), 5 + 320 + 5);

    // A new child joins at the end on the next frame.
    MakeObject("D", row, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {70, 40}});
    Step();
    EXPECT_FLOAT_EQ(RectTransform::Of(row).Width(), 5 + 400 + 5);
    EXPECT_FLOAT_EQ(RectTransform::Of(*row.Find("D")).ScreenRect().x, 5 + 330);
}

// The group places its children again only after a change, yet follows every kind of change
// within the frame's update.
TEST_F(HorizontalLayoutGroupTest, FollowsEachKindOfChangeOnTheNextFrame)
{
    Step();
    ASSERT_EQ(Corners(), (std::vector<Vec2> {{5, 56}, {115, 56}, {175, 56}}));
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<Vec2> corners;
    } cases[] = {
        {"a child's width",
            [&] {
                RectTransform::Of(*row.Find("A")).SetSizeDelta({60, 40});
            },
            {{5, 56}, {75, 56}, {135, 56}}},
        {"a child switched off", [&] { row.Find("B")->SetActive(false); }, {{5, 56}, {75, 56}}},
        {"a child back on", [&] { row.Find("B")->SetActive(true); }, {{5, 56}, {75, 56}, {135, 56}}},
        {"the sibling order", [&] { row.Find("C")->SetAsFirstSibling(); }, {{5, 56}, {165, 56}, {235, 56}}},
        {"a child gone elsewhere", [&] { row.Find("A")->SetParent(nullptr, false); }, {{5, 56}, {165, 56}}},
        {"a setting", [&] { group.spacing = 0; }, {{5, 56}, {155, 56}}},
        {"the group's own size",
            [&] {
                group.childAlignment = TextAnchor::UpperRight;
                // Settles the new alignment first, so the resize is the only change left for the
                // next frame. The free width is then 300 - 10 - 200 = 90, which puts C at 95.
                Step();
                RectTransform::Of(row).SetSizeDelta({300, 100});
            },
            {{95, 56}, {245, 56}}},
    };
    // Each case starts from what the earlier ones left, so their order matters: A is still 60 wide
    // when C moves to the front.
    for (const auto& c : cases) {
        c.change();
        Step();
        EXPECT_EQ(Corners(), c.corners) << c.name;
    }
}

} // namespace

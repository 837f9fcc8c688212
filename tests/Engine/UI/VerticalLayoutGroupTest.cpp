/*
 * Checks that a vertical layout group stacks its children from top to bottom inside its padding.
 * The fixture builds a column with three children of unlike heights and pivots, and the tests
 * compare screen rectangles after a direct rebuild or after a frame.
 */
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "tests/Engine/UI/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using engine::VerticalLayoutGroup;

// A 100 x 400 column at the screen's bottom-left with three children 100, 50 and 150 high (40
// wide, each with another pivot), spacing 10 and padding left 5, right 5, top 4, bottom 6.
class VerticalLayoutGroupTest : public testing_support::UiFixture {
protected:
    VerticalLayoutGroupTest()
    {
        group.spacing = 10;
        group.padding = {5, 5, 4, 6};
        const struct {
            const char* name;
            float height;
            Vec2 pivot;
        } items[] = {{"A", 100, {.5f, .5f}}, {"B", 50, {0, 0}}, {"C", 150, {1, 1}}};
        // The start position {33, 44} is arbitrary and the pivots differ, so the expected corners
        // come out only if the group places each child with regard to its pivot.
        for (const auto& item : items)
            MakeObject(item.name, column, {{.5f, .5f}, {.5f, .5f}, item.pivot, {33, 44}, {40, item.height}});
    }

    // Bottom-left corners in sibling order.
    std::vector<Vec2> Corners() const
    {
        std::vector<Vec2> corners;
        for (engine::GameObject* child : column.Children())
            corners.push_back(RectTransform::Of(*child).ScreenRect().Min());
        return corners;
    }

    engine::GameObject& column = MakeObject("Column", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 400}});
    VerticalLayoutGroup& group = column.AddComponent<VerticalLayoutGroup>();
};

TEST_F(VerticalLayoutGroupTest, StacksChildrenTopToBottomByAlignment)
{
    // Free space: 400 - 10 - 320 = 70 high, 90 - 40 = 50 wide.
    const struct {
        TextAnchor alignment;
        std::vector<Vec2> corners;
    } cases[] = {
        {TextAnchor::UpperLeft, {{5, 296}, {5, 236}, {5, 76}}},
        {TextAnchor::MiddleCenter, {{30, 261}, {30, 201}, {30, 41}}},
        {TextAnchor::LowerRight, {{55, 226}, {55, 166}, {55, 6}}},
    };
    for (const auto& c : cases) {
        group.childAlignment = c.alignment;
        // Applies the new alignment at once, without stepping a frame.
        group.Rebuild();
        EXPECT_EQ(Corners(), c.corners) << static_cast<int>(c.alignment);
    }
}

TEST_F(VerticalLayoutGroupTest, FollowsSiblingOrderAndFitsItsHeight)
{
    group.fitSizeToChildren = true;
    column.Find("C")->SetAsFirstSibling();
    Step();
    // The column shrinks from 400 to 330: the children's 300 and two gaps of 10, plus the padding.
    EXPECT_FLOAT_EQ(RectTransform::Of(column).Height(), 4 + 320 + 6);
    // C now leads: its top is the column's top less the padding.
    EXPECT_FLOAT_EQ(
        RectTransform::Of(*column.Find("C")).ScreenRect().Max().y, RectTransform::Of(column).ScreenRect().Max().y - 4);
    // With C moved to the front the order is C, A, B, so B lies below A.
    EXPECT_LT(RectTransform::Of(*column.Find("B")).ScreenRect().y, RectTransform::Of(*column.Find("A")).ScreenRect().y);
}

} // namespace

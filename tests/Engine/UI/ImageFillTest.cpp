/*
 * Checks filled shapes of the unit square, each given as a fan of triangles from a centre along a
 * rim of points. The fan's signed area gives both the filled share and the turning direction.
 */
#include "Engine/UI/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::ImageFill;
using engine::Vec2;

namespace {

// Signed area of the fan; positive when it turns anticlockwise.
float Area(const ImageFill& fill)
{
    float area = 0;
    // Writing i + 1 < size keeps an empty rim from wrapping the unsigned size below zero, so its
    // area is 0.
    for (std::size_t i = 0; i + 1 < fill.rim.size(); ++i) {
        const Vec2 a = fill.rim[i] - fill.centre, b = fill.rim[i + 1] - fill.centre;
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    return area;
}

// Both conditions are needed: (0, 5) is at distance 0 from the line x = 0 but lies outside the
// square.
bool OnBoundary(Vec2 p)
{
    const bool inside = p.x >= -1e-5f && p.x <= 1 + 1e-5f && p.y >= -1e-5f && p.y <= 1 + 1e-5f;
    const float edge = std::min({std::abs(p.x), std::abs(p.y), std::abs(1 - p.x), std::abs(1 - p.y)});
    return inside && edge < 1e-5f;
}

} // namespace

// At multiples of 45 degrees the filled part of the square is exactly the filled fraction.
TEST(ImageFill, RadialFillCoversItsShareOfTheRectangle)
{
    // Origins 0 to 3 start at the middle of the bottom, right, top and left sides. An amount of
    // 0.125 is a turn of 45 degrees, so clockwise from (0.5, 0) it ends in the corner (0, 0).
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        Vec2 end;
    } cases[] = {
        {0.125f, 0, true, {0, 0}},
        {0.25f, 0, true, {0, 0.5f}},
        {0.5f, 1, true, {0, 0.5f}},
        {0.375f, 2, false, {0, 0}},
        {0.75f, 3, false, {0.5f, 1}},
        {1, 0, true, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        const ImageFill fill = ImageFill::Radial(c.amount, c.origin, c.clockwise);
        EXPECT_NEAR(std::abs(Area(fill)), c.amount, 1e-4f) << c.amount << " from " << c.origin;
        EXPECT_EQ(Area(fill) < 0, c.clockwise);
        // Area and direction would be the same from any origin; the end point tells the origins
        // apart.
        EXPECT_LT(glm::distance(fill.rim.back(), c.end), 1e-4f) << c.amount << " from " << c.origin;
        for (Vec2 p : fill.rim)
            EXPECT_TRUE(OnBoundary(p)) << p.x << "," << p.y;
    }
}

TEST(ImageFill, HorizontalFillAndEmptyFills)
{
    EXPECT_NEAR(Area(ImageFill::Horizontal(0.3f, false)), 0.3f, 1e-5f);
    // The fan turns anticlockwise from either side, and its centre moves to 1 - 0.3 = 0.7.
    const ImageFill fromRight = ImageFill::Horizontal(0.3f, true);
    EXPECT_NEAR(Area(fromRight), 0.3f, 1e-5f);
    EXPECT_NEAR(fromRight.centre.x, 0.7f, 1e-5f);
    EXPECT_NEAR(Area(ImageFill::Full()), 1, 1e-5f);
    EXPECT_TRUE(ImageFill::Horizontal(0, false).rim.empty());
    EXPECT_TRUE(ImageFill::Radial(0, 2, true).rim.empty());
}

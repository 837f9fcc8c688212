/*
 * Checks that AxisInfo clamps a requested position to its limits, and that limits changed later
 * take effect in the next Clamp.
 */
#include "DataModel/AxisInfo.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(AxisInfoTest, ClampsBelowMinimumAndAboveMaximumAndKeepsInsideValues)
{
    const AxisInfo axis(0, 170, 0);
    const struct {
        float requested;
        float expected;
    } cases[] = {{-5, 0}, {171.5f, 170}, {42.25f, 42.25f}, {0, 0}, {170, 170}};
    // The comparison is exact, so a value inside the range or on a limit must come back unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(axis.Clamp(c.requested), c.expected) << c.requested;
}

TEST(AxisInfoTest, PropertiesAreWritable)
{
    AxisInfo axis(0, 170, 0);
    axis.SetMinPosition(10);
    axis.SetMaxPosition(20);
    axis.SetDefaultPosition(15);
    EXPECT_EQ(axis.Clamp(5), 10);
    EXPECT_EQ(axis.Clamp(25), 20);
    EXPECT_EQ(axis.DefaultPosition(), 15);
}

} // namespace
} // namespace kelo

/*
 * Pins the turning rate of each speed level and the axis limits of the physics and kinematic robot
 * models, as tables that the constants must reproduce.
 */
#include "DataModel/RobotConstants.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

TEST(RobotConstantsTest, RatesOfEachLevelForBothModels)
{
    // Degrees a second of the farthest-moving axis; levels outside 1..5 are clamped.
    const struct {
        // Both columns grow by the same steps of 1, 2, 4, 7.5 and 25. Level 5 is thus 9.3 x 25 =
        // 232.5 for physics and 9.5 x 25 = 237.5 for the kinematic model.
        int level;
        float physics;
        float kinematic;
    } cases[] = {
        {1, 9.3f, 9.5f},
        {2, 18.6f, 19},
        {3, 37.2f, 38},
        {4, 69.75f, 71.25f},
        {5, 232.5f, 237.5f},
        {0, 9.3f, 9.5f},
        {-3, 9.3f, 9.5f},
        {6, 232.5f, 237.5f},
    };
    for (const auto& c : cases) {
        // AngleRate has to agree with Rate given the physics factor, so a change to one of them
        // shows here.
        EXPECT_FLOAT_EQ(RobotConstants::AngleRate(c.level), c.physics) << "level " << c.level;
        EXPECT_FLOAT_EQ(RobotConstants::Rate(c.level, RobotConstants::kPhysicsRateFactor), c.physics)
            << "level " << c.level;
        EXPECT_FLOAT_EQ(RobotConstants::Rate(c.level, RobotConstants::kKinematicRateFactor), c.kinematic)
            << "level " << c.level;
    }
}

TEST(RobotConstantsTest, AxisTablesOfTheTwoControllers)
{
    const struct {
        const char* name;
        std::span<const AxisInfo> axes;
        float armMax;
        float gripperMax;
        float start;
    } cases[] = {
        {"physics", RobotConstants::PhysicsAxes(), 170, 110, 0},
        {"kinematic", RobotConstants::KinematicAxes(), 180, 90, 90},
    };
    // The axis at index 3 has an upper limit of its own; the other five share armMax.
    constexpr int kGripper = 3;
    for (const auto& c : cases) {
        // Asserted because the loop below indexes six entries of the span.
        ASSERT_EQ(c.axes.size(), 6u) << c.name;
        for (int i = 0; i < 6; ++i) {
            const AxisInfo& axis = c.axes[static_cast<std::size_t>(i)];
            EXPECT_EQ(axis.MinPosition(), 0) << c.name << " axis " << i;
            EXPECT_EQ(axis.MaxPosition(), i == kGripper ? c.gripperMax : c.armMax) << c.name << " axis " << i;
            EXPECT_EQ(axis.DefaultPosition(), c.start) << c.name << " axis " << i;
        }
    }
}

} // namespace
} // namespace kelo

/*
 * Checks, from tables of cases, how a joint walks to its goal: JointStep picks the next target and
 * tells arrival, and JointStall tells from the angles reached whether the joint is still getting
 * anywhere.
 */
#include "Tesk/Scripts/JointStep.h"
#include "Tesk/Scripts/JointStall.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelo {
namespace {

TEST(JointStepTest, TheWalkEndsOnTheGoalWhenItIsReachedOrPassed)
{
    struct Case {
        const char* what;
        float current, goal, arrivalGoal, step;
        JointStep expected;
    };
    // Arrival is judged against arrivalGoal, yet the target then given is goal: from 89 a step of
    // 2 makes 91, past the cap of 90, so the target is 100. The sign of the step decides which
    // side counts as past.
    const Case cases[] = {
        {"under way up", 10, 50, 50, 2, {12, false}},
        {"under way down", 50, 10, 10, -2, {48, false}},
        {"within a step of it", 49, 50, 50, 2, {50, true}},
        {"on it", 50, 50, 50, 2, {50, true}},
        {"too slow to walk", 10, 50, 50, 0.0005f, {50, true}},
        {"within a step of a cap short of it", 89, 100, 90, 2, {100, true}},
        {"pushed past it going up", 51, 50, 50, 0.01f, {50, true}},
        {"pushed past it going down", 9, 10, 10, -0.01f, {10, true}},
    };
    for (const Case& c : cases) {
        const JointStep next = JointStep::Next(c.current, c.goal, c.arrivalGoal, c.step);
        EXPECT_FLOAT_EQ(next.target, c.expected.target) << c.what;
        EXPECT_EQ(next.arrived, c.expected.arrived) << c.what;
    }
}

TEST(JointStallTest, AJointThatGainsTooLittleOverAWindowCountsAsStopped)
{
    struct Case {
        const char* what;
        float step;
        std::function<float(int)> angleAt; // the joint's angle at each step of the walk
        bool stopped;
    };
    // The cases bracket the limit: 0.1 gained for a step of 0.3, a third, still counts as walking,
    // while 0.02 for 0.5 counts as stopped even with 0.3 of jitter on odd steps.
    const Case cases[] = {
        {"walking at its step", 0.5f, [](int i) { return 0.5f * i; }, false},
        {"walking down at its step", -0.5f, [](int i) { return 90 - 0.5f * i; }, false},
        {"held back to a third of its step", 0.3f, [](int i) { return 0.1f * i; }, false},
        {"pressed on the desk", 0.5f, [](int) { return 40.0f; }, true},
        {"sliding a little, jittering", 0.5f, [](int i) { return 40 + 0.02f * i + (i % 2 ? 0.3f : 0.0f); }, true},
        {"pushed back", 0.5f, [](int i) { return 40 - 0.1f * i; }, true},
    };
    for (const Case& c : cases) {
        JointStall stall;
        bool stopped = false;
        // Covers three windows' worth of steps, so a walking joint must get through more than the
        // first.
        for (int i = 0; i <= 3 * JointStall::kWindowSteps && !stopped; ++i)
            stopped = stall.Stopped(c.angleAt(i), c.step);
        EXPECT_EQ(stopped, c.stopped) << c.what;
    }
}

TEST(JointStallTest, ANewWalkStartsAFreshWindow)
{
    JointStall stall;
    for (int i = 0; i < JointStall::kWindowSteps - 1; ++i)
        ASSERT_FALSE(stall.Stopped(40, 0.5f));
    stall.Reset();
    // A step that would have closed the stalled window now opens a new one.
    EXPECT_FALSE(stall.Stopped(40, 0.5f));
    EXPECT_FALSE(stall.Stopped(40, 0.5f));
}

} // namespace
} // namespace kelo

/*
 * Checks how long the robot needs to move between scenes, first for single pairs of poses and then
 * along whole lists of scenes. Seconds divides the largest turn of an axis by the rate of the
 * speed level, and OfScenes gives the same figure for a scene and the one before it. A scene with
 * nothing before it gets an empty optional, which is kept apart from a need of 0 seconds.
 */
#include "Motions/SceneMoveNeed.h"

#include "Quarn/Scripts/QuarnControlInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kelo {
namespace {

// In the case of several axes the turns are 10, 37.2 and 74.4 degrees, and the largest over level
// 3's rate is 74.4 / 37.2 = 2 s. The fourth axis is the gripper, and both of its ends are cut to
// 90 before comparing: 170 to 34.2 counts as 55.8 degrees, which is 3 s at level 2.
TEST(SceneMoveNeed, TheLargestTurnOverTheSpeedLevelsRate)
{
    // Rates by level: 9.3, 18.6, 37.2, 69.75 and 232.5 degrees a second.
    struct Case {
        const char* name;
        std::vector<float> from, to;
        int speed;
        float seconds;
    } cases[] = {
        {"no move", {90, 90, 90, 90, 90, 90}, {90, 90, 90, 90, 90, 90}, 3, 0},
        {"one axis", {90, 90, 90, 90, 90, 90}, {183, 90, 90, 90, 90, 90}, 1, 10},
        {"the largest of several, either way", {90, 90, 90, 90, 90, 90}, {100, 52.8f, 90, 90, 90, 164.4f}, 3, 2},
        {"the Morv elbow counts", {90, 90, 90, 90, 90, 0}, {90, 90, 90, 90, 90, 139.5f}, 4, 2},
        {"gripper above 90 counts as 90", {90, 90, 90, 90, 90, 90}, {90, 90, 90, 150, 90, 90}, 1, 0},
        {"gripper from above 90", {90, 90, 90, 170, 90, 90}, {90, 90, 90, 34.2f, 90, 90}, 2, 3},
        {"only the gripper is capped", {90, 90, 90, 90, 0, 90}, {90, 90, 90, 90, 180, 90}, 5, 180 / 232.5f},
        {"level below 1 is 1", {0, 90, 90, 90, 90, 90}, {93, 90, 90, 90, 90, 90}, 0, 10},
        {"level above 5 is 5", {0, 90, 90, 90, 90, 90}, {93, 90, 90, 90, 90, 90}, 9, 0.4f},
        {"a short pose compares the axes it has", {90, 90}, {90, 127.2f, 0, 0, 0, 0}, 3, 1},
        {"an empty pose has no move", {}, {0, 0, 0, 0, 0, 0}, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SceneMoveNeed::Seconds(c.from, c.to, c.speed), c.seconds, 1e-5f) << c.name;
}

std::shared_ptr<SceneInfo> Scene(float firstAxis, int speed)
{
    const std::vector<float> pose {firstAxis, 90, 90, 90, 90, 90};
    return std::make_shared<SceneInfo>(std::make_shared<QuarnControlInfo>(pose, speed, 0), 3.0f, nullptr);
}

TEST(SceneMoveNeed, EachSceneIsReachedFromTheOneBeforeAndTheFirstFromTheLastOnlyWhenRepeating)
{
    using Needs = std::vector<std::optional<float>>;
    // The second scene turns 93 degrees at its own level 1, so 10 s, and the third turns back at
    // its level 5, so 0.4 s. The last pose equals the first, so repeating gives the first scene 0
    // and not an empty value.
    const std::vector scenes {Scene(0, 1), Scene(93, 1), Scene(0, 5)};
    const std::vector<std::shared_ptr<SceneInfo>> one {Scene(40, 2)};
    const std::vector<std::shared_ptr<SceneInfo>> none;
    struct Case {
        const char* name;
        const std::vector<std::shared_ptr<SceneInfo>>& scenes;
        bool repeat;
        Needs needs;
    } cases[] = {
        {"once", scenes, false, {std::nullopt, 10.0f, 0.4f}},
        {"repeating", scenes, true, {0.0f, 10.0f, 0.4f}},
        {"one scene, once", one, false, {std::nullopt}},
        {"one scene repeating reaches itself", one, true, {0.0f}},
        {"no scenes", none, true, {}},
    };
    for (const Case& c : cases) {
        const Needs needs = SceneMoveNeed::OfScenes(c.scenes, c.repeat);
        // The loop indexes both lists by the same i, so a wrong length has to end the test here.
        ASSERT_EQ(needs.size(), c.needs.size()) << c.name;
        for (std::size_t i = 0; i < needs.size(); ++i) {
            ASSERT_EQ(needs[i].has_value(), c.needs[i].has_value()) << c.name << " scene " << i;
            if (needs[i]) {
                EXPECT_NEAR(*needs[i], *c.needs[i], 1e-5f) << c.name << " scene " << i;
            }
        }
    }
    // The repeating first scene is reached from the last one, at its own level.
    const std::vector back {Scene(93, 1), Scene(0, 5)};
    // At the last scene's level 5 the same 93 degrees would take 0.4 s.
    EXPECT_NEAR(*SceneMoveNeed::OfScenes(back, true)[0], 10.0f, 1e-5f);
}

} // namespace
} // namespace kelo

/*
 * Checks three tools that change a timeline in place: mirroring, reversing and retiming. An empty
 * list of scenes means the whole timeline; otherwise just the scenes given change. Mirror and
 * Retime return the indexes of scenes whose value had to be clamped. Mirror throws on a scene that
 * does not exist, Retime on a factor out of range.
 */
#include "Quarn/Scripts/MotionTools.h"

#include "Engine/Core/Errors.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "tests/DataModel/Motions/MotionSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using kelo::MotionTools;
using kelo::QuarnControlInfo;
using testing_support::MotionSamples;

// A timeline whose scenes have these turntable angles (the other axes from the samples).
std::shared_ptr<kelo::EventTimeline> WithTurntable(const std::vector<float>& angles)
{
    auto timeline = MotionSamples::Motion(static_cast<int>(angles.size()))->FindTimeline(0);
    for (std::size_t i = 0; i < angles.size(); ++i)
        QuarnControlInfo::From(timeline->GetSceneInfo(static_cast<int>(i))->ControlInfo)->Pose[0] = angles[i];
    return timeline;
}

std::vector<float> Turntable(const kelo::EventTimeline& timeline)
{
    std::vector<float> angles;
    for (int i = 0; i < timeline.SceneCount(); ++i)
        angles.push_back(QuarnControlInfo::From(timeline.GetSceneInfo(i)->ControlInfo)->Pose[0]);
    return angles;
}

TEST(MotionTools, MirrorTurnsTheTurntableToTheOtherSideAndClampsWhatWouldLeaveTenTo170)
{
    const auto timeline = WithTurntable({90, 30, 10, 170, 5, 175});
    const auto before = timeline->GetSceneInfo(1);
    // Holds on to the old snapshot, so that the check below can tell a replaced one from one
    // changed in place.
    const auto oldSnapshot = before->ControlInfo;
    const auto picture = before->Texture();
    const auto pose = QuarnControlInfo::From(oldSnapshot)->Pose;

    // The new angle is 180 minus the old one, held within 10 to 170: 30 gives 150, while 5 would
    // give 175 and ends at 170. That clamps scenes 4 and 5.
    EXPECT_EQ(MotionTools::Mirror(*timeline, {}), (MotionTools::Clamped {4, 5}));
    EXPECT_EQ(Turntable(*timeline), (std::vector<float> {90, 150, 170, 10, 170, 10}));
    // Only the turntable changes, in a new snapshot (the undo history may hold the old one).
    const auto mirrored = QuarnControlInfo::From(before->ControlInfo);
    EXPECT_EQ(QuarnControlInfo::From(oldSnapshot)->Pose[0], 30);
    EXPECT_EQ(std::vector<float>(mirrored->Pose.begin() + 1, mirrored->Pose.end()),
        std::vector<float>(pose.begin() + 1, pose.end()));
    EXPECT_EQ(before->Texture(), picture);

    // Within 10 to 170, twice is the motion again; only the scenes given change.
    const auto twice = WithTurntable({90, 30, 10, 170, 47.5f});
    MotionTools::Mirror(*twice, {1, 3});
    EXPECT_EQ(Turntable(*twice), (std::vector<float> {90, 150, 10, 10, 47.5f}));
    // The order of the indexes makes no difference, and an angle that lands exactly on a limit is
    // not reported.
    EXPECT_TRUE(MotionTools::Mirror(*twice, {3, 1}).empty());
    EXPECT_EQ(Turntable(*twice), (std::vector<float> {90, 30, 10, 170, 47.5f}));
    EXPECT_THROW(MotionTools::Mirror(*twice, {5}), engine::RangeError);
}

TEST(MotionTools, ReverseTurnsTheOrderOfTheScenesGivenWithinTheirOwnPlaces)
{
    // The angles 1 to 5 serve as labels. For scenes 1, 2 and 4 the labels 2, 3, 5 become 5, 3, 2
    // in those places, while 1 and 4 stay.
    const struct {
        std::vector<int> scenes;
        std::vector<float> order;
    } cases[] = {
        {{}, {5, 4, 3, 2, 1}},
        {{1, 2, 4}, {1, 5, 3, 4, 2}},
        {{4, 0}, {5, 2, 3, 4, 1}},
        {{2}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const auto timeline = WithTurntable({1, 2, 3, 4, 5});
        const float secondTime = timeline->GetSceneInfo(1)->PlayTime;
        MotionTools::Reverse(*timeline, c.scenes);
        EXPECT_EQ(Turntable(*timeline), c.order) << ::testing::PrintToString(c.scenes);
        // The play time went with its scene.
        for (int i = 0; i < timeline->SceneCount(); ++i)
            if (Turntable(*timeline)[static_cast<std::size_t>(i)] == 2) {
                EXPECT_EQ(timeline->GetSceneInfo(i)->PlayTime, secondTime);
            }
        MotionTools::Reverse(*timeline, c.scenes);
        EXPECT_EQ(Turntable(*timeline), (std::vector<float> {1, 2, 3, 4, 5}));
    }
}

TEST(MotionTools, RetimeScalesPlayTimesWithinACardsOneToTenSeconds)
{
    const auto timeline = MotionSamples::Motion(3)->FindTimeline(0);
    const std::vector<float> times {1, 3, 8};
    // Retime changes the times in place, so they are set again before a case runs.
    const auto set = [&] {
        for (int i = 0; i < 3; ++i)
            timeline->GetSceneInfo(i)->PlayTime = times[static_cast<std::size_t>(i)];
    };
    const auto playTimes = [&] {
        std::vector<float> result;
        for (int i = 0; i < 3; ++i)
            result.push_back(timeline->GetSceneInfo(i)->PlayTime);
        return result;
    };
    // Times 1, 3 and 8 doubled are 2, 6 and 16, and the last is cut to 10. At a quarter, 0.25 and
    // 0.75 are raised to 1, and 2 stays.
    const struct {
        std::vector<int> scenes;
        float factor;
        std::vector<float> result;
        MotionTools::Clamped clamped;
    } cases[] = {
        {{}, 2, {2, 6, 10}, {2}},
        {{}, 0.25f, {1, 1, 2}, {0, 1}},
        {{1}, 0.5f, {1, 1.5f, 8}, {}},
        {{0, 2}, 4, {4, 3, 10}, {2}},
    };
    for (const auto& c : cases) {
        set();
        EXPECT_EQ(MotionTools::Retime(*timeline, c.scenes, c.factor), c.clamped) << c.factor;
        EXPECT_EQ(playTimes(), c.result) << c.factor;
    }
    set();
    // The table shows 0.25 and 4 accepted; 0.2 and 4.5 lie just outside. NaN compares false with
    // any limit, so a test for too small or too large alone would let it pass.
    for (const float factor : {0.2f, 4.5f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(MotionTools::Retime(*timeline, {}, factor), engine::RangeError) << factor;
    // A refused factor must leave the times as they were.
    EXPECT_EQ(playTimes(), times);
}

} // namespace

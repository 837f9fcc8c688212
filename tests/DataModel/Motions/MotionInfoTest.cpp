/*
 * Checks the two views a MotionInfo keeps of its timelines, a list and a dictionary by index, and
 * the conversion between live and stored motions. The conversion passes snapshots on by pointer,
 * while pictures are read again from the image folder, so they have to be saved there first.
 */
#include "DataModel/Motions/MotionInfo.h"
#include "Engine/Core/Errors.h"
#include "Quarn/Scripts/QuarnMotionDocument.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using kelo::MotionInfo;
using kelo::StoredMotionInfo;
using testing_support::MotionSamples;

TEST(MotionInfo, TheDictionaryKeepsTheLastTimelineOfAnIndexAndTheListKeepsAll)
{
    MotionInfo motion("m", 1);
    const auto first = motion.CreateTimeline(0);
    const auto second = std::make_shared<kelo::EventTimeline>(0);
    motion.AddTimeline(second);
    EXPECT_EQ(motion.EventTimelineList().size(), 2u);
    EXPECT_EQ(motion.FindTimeline(0), second);

    // Removal goes through the dictionary: it takes the second timeline out of both views and
    // leaves the first in the list, where the index no longer finds it. A second removal therefore
    // throws.
    motion.RemoveTimeline(0);
    ASSERT_EQ(motion.EventTimelineList().size(), 1u);
    EXPECT_EQ(motion.EventTimelineList()[0], first);
    EXPECT_EQ(motion.FindTimeline(0), nullptr);
    EXPECT_THROW(motion.RemoveTimeline(0), engine::RangeError);
}

TEST(MotionInfo, AStoredListWithTwoTimelinesOfOneIndexKeepsTheSecondLive)
{
    auto scene = std::make_shared<kelo::SceneInfoT<kelo::QuarnControlInfo>>();
    scene->ControlInfo = MotionSamples::Snapshot(1.0f);
    // Only the second timeline has a scene and repeats, so the checks below can tell which of the
    // two index 0 leads to.
    std::vector<StoredMotionInfo::Timeline> list {
        std::make_shared<kelo::EventTimelineT<kelo::QuarnControlInfo>>(0),
        std::make_shared<kelo::EventTimelineT<kelo::QuarnControlInfo>>(0, std::vector {scene}, true),
    };
    const StoredMotionInfo stored("m", 1, std::move(list));
    const auto live = stored.ConvertToMotionInfo("");
    ASSERT_EQ(live->EventTimelineList().size(), 2u);
    ASSERT_EQ(live->EventTimelines().size(), 1u);
    EXPECT_EQ(live->FindTimeline(0)->SceneCount(), 1);
    EXPECT_TRUE(live->FindTimeline(0)->Repeat());
    // Compares pointers: the live scene holds the very snapshot of the stored one.
    EXPECT_EQ(live->FindTimeline(0)->GetSceneInfo(0)->ControlInfo, scene->ControlInfo);
}

TEST(MotionInfo, LiveToStoredAndBackSharesSnapshotsAndReadsThePicturesSaved)
{
    testing_support::TempDir images;
    const auto motion = MotionSamples::Motion(3, 0, true);
    // The files must exist before the motion is converted back, or the comparison of pixels would
    // have nothing to read.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(motion->FindTimeline(0)->GetSceneInfo(i)->SaveImage(images.Path()));

    const StoredMotionInfo stored(*motion);
    const auto back = stored.ConvertToMotionInfo(images.Path());

    MotionSamples::ExpectSameMotion(*back, *motion);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            back->FindTimeline(0)->GetSceneInfo(i)->ControlInfo, motion->FindTimeline(0)->GetSceneInfo(i)->ControlInfo);
}

// A snapshot kind the files cannot hold.
class OtherControlInfo : public kelo::IControlInfo {
public:
    std::shared_ptr<IControlInfo> Duplicate() const override { return std::make_shared<OtherControlInfo>(); }
};

TEST(MotionInfo, ASnapshotOfAnotherTypeCannotBeStored)
{
    const auto motion = MotionSamples::Motion(2);
    // Scene 0 stays valid, so a single unsuitable snapshot is enough to refuse the whole motion. A
    // null snapshot is refused in the same way.
    motion->FindTimeline(0)->GetSceneInfo(1)->ControlInfo = std::make_shared<OtherControlInfo>();
    EXPECT_THROW(StoredMotionInfo {*motion}, engine::TypeError);
    motion->FindTimeline(0)->GetSceneInfo(1)->ControlInfo = nullptr;
    EXPECT_THROW(StoredMotionInfo {*motion}, engine::TypeError);
}

} // namespace

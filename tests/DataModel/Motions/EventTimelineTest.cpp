/*
 * Checks how an EventTimeline reorders, removes and hands out its scenes. Each scene is recognised
 * by its play time, which OrderOf turns back into a letter, so a whole order can be compared as a
 * string such as "BACD".
 */
#include "DataModel/Motions/EventTimeline.h"
#include "Engine/Core/Errors.h"
#include "tests/DataModel/Motions/MotionSamples.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kelo::EventTimeline;
using testing_support::MotionSamples;

// Scenes A, B, C, D, each told apart by its play time.
class EventTimelineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
            timeline.AddSceneInfo(MotionSamples::Scene(i));
    }

    static std::string OrderOf(const EventTimeline& scenes)
    {
        std::string order;
        // Reverses the play time that MotionSamples::Scene gives: 1.5 yields (1.5 - 1) / 0.25 = 2,
        // hence C. Quarters are exact in a float, so the cast doesn't round down to the wrong
        // letter.
        for (const auto& scene : scenes.SceneList())
            order += static_cast<char>('A' + static_cast<int>((scene->PlayTime - 1.0f) / 0.25f));
        return order;
    }
    std::string Order() const { return OrderOf(timeline); }

    EventTimeline timeline {0};
};

struct MoveCase {
    int scene;
    int index;
    const char* expected;
};

TEST_F(EventTimelineFixture, MoveSceneInfoPutsTheSceneInFrontOfTheOneAtTheIndex)
{
    // The index counts positions before the scene is taken out. Moving A to 2 puts it in front of
    // C, giving BACD, and an index equal to the count, 4, moves it to the end. A scene moved to
    // its own index or the one after it stays where it is.
    const MoveCase cases[] = {
        {0, 2, "BACD"},
        {3, 1, "ADBC"},
        {1, 1, "ABCD"},
        {1, 2, "ABCD"},
        {0, 4, "BCDA"},
        {3, 0, "DABC"},
        {2, 0, "CABD"},
    };
    for (const auto& c : cases) {
        // Each case starts from ABCD again; the new timeline shares the scenes but has its own
        // order.
        EventTimeline fresh {0};
        for (const auto& scene : timeline.SceneList())
            fresh.AddSceneInfo(scene);
        const auto moved = fresh.GetSceneInfo(c.scene);
        fresh.MoveSceneInfo(moved, c.index);
        EXPECT_EQ(OrderOf(fresh), c.expected) << "moving " << static_cast<char>('A' + c.scene) << " to " << c.index;
    }
}

TEST_F(EventTimelineFixture, MisuseIsRejectedBeforeTheListChanges)
{
    const auto stranger = MotionSamples::Scene(9);
    EXPECT_THROW(timeline.MoveSceneInfo(stranger, 0), engine::MissingObjectError);
    EXPECT_THROW(timeline.MoveSceneInfo(timeline.GetSceneInfo(0), 5), engine::RangeError);
    EXPECT_THROW(timeline.MoveSceneInfo(timeline.GetSceneInfo(0), -1), engine::RangeError);
    EXPECT_THROW(timeline.GetSceneInfo(4), engine::RangeError);
    // Unlike moving, removing a scene that isn't in the list is no error and changes nothing.
    timeline.RemoveSceneInfo(stranger);
    EXPECT_EQ(Order(), "ABCD");
}

TEST_F(EventTimelineFixture, RemoveSceneInfoRemovesByIdentityNotByValue)
{
    // A copy with the same values is another scene: removing it leaves the original.
    auto twin = std::make_shared<kelo::SceneInfo>(*timeline.GetSceneInfo(1));
    twin->PlayTime = timeline.GetSceneInfo(1)->PlayTime;
    timeline.RemoveSceneInfo(twin);
    EXPECT_EQ(Order(), "ABCD");
    timeline.RemoveSceneInfo(timeline.GetSceneInfo(1));
    EXPECT_EQ(Order(), "ACD");
}

TEST(EventTimeline, AnElementThatIsNotALiveSceneIsATypeError)
{
    EventTimeline timeline {0};
    // Adding accepts the element; the type is checked only when the scene is read.
    timeline.AddSceneInfo(std::make_shared<kelo::SceneInfoT<kelo::IControlInfo>>());
    EXPECT_THROW(timeline.GetSceneInfo(0), engine::TypeError);
}

} // namespace

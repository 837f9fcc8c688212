/*
 * Checks how a motion player walks through a timeline when it is fed one time step per call,
 * without a world or a screen. Timeline builds scenes from their play times, PlayerTrace turns the
 * player's events into numbered strings, and the tests compare those with lists worked out by
 * hand. The expected numbers rest on one rule: a step first looks whether the held time is already
 * greater than the scene's play time; if so it switches and starts again from zero, and if not it
 * adds the time delta.
 */
#include "Motions/MotionPlayer.h"
#include "Engine/Core/Errors.h"
#include "tests/DataModel/Motions/MotionSamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kelo::EventTimeline;
using kelo::MotionPlayer;
using testing_support::MotionSamples;

// The timeline is shared, not copied: a test passes the same pointer to player and trace, so its
// later edits reach both.
std::shared_ptr<EventTimeline> Timeline(const std::vector<float>& playTimes, bool repeat)
{
    auto timeline = std::make_shared<EventTimeline>(0);
    for (std::size_t i = 0; i < playTimes.size(); ++i) {
        auto scene = MotionSamples::Scene(static_cast<int>(i));
        scene->PlayTime = playTimes[i];
        timeline->AddSceneInfo(scene);
    }
    timeline->SetRepeat(repeat);
    return timeline;
}

// Records every event as "CALL:updated K", "CALL:repeated K" or "CALL:finished", where K is
// the scene whose snapshot was handed out (found by identity).
class PlayerTrace {
public:
    // The handlers capture `this`, so a trace has to stay where it was built; the handlers of a
    // copy would still write to the original.
    explicit PlayerTrace(MotionPlayer& player, std::shared_ptr<EventTimeline> timeline)
        : _timeline(std::move(timeline))
    {
        _connections.push_back(player.OnMotionUpdated().Subscribe([this](const auto& c) { Add("updated", c); }));
        _connections.push_back(player.OnRepeated().Subscribe([this](const auto& c) { Add("repeated", c); }));
        _connections.push_back(
            player.OnMotionFinished().Subscribe([this] { events.push_back(Prefix() + "finished"); }));
    }

    void Run(MotionPlayer& player, int calls, float timeDelta)
    {
        for (int i = 0; i < calls; ++i) {
            // Counted before the update, so the first call is number 1. The count runs on over
            // several Run calls: after Run(2), the next event can be "3:...".
            ++_call;
            player.UpdateMotion(timeDelta);
        }
    }

    std::vector<std::string> events;

private:
    std::string Prefix() const { return std::to_string(_call) + ":"; }
    void Add(const char* kind, const std::shared_ptr<kelo::IControlInfo>& controlInfo)
    {
        // Stays -1 for a snapshot that is not in the traced timeline, which then reads as "updated
        // -1" and fails the comparison.
        int index = -1;
        for (int i = 0; i < _timeline->SceneCount(); ++i)
            if (_timeline->GetSceneInfo(i)->ControlInfo == controlInfo)
                index = i;
        events.push_back(Prefix() + kind + " " + std::to_string(index));
    }

    std::shared_ptr<EventTimeline> _timeline;
    std::vector<engine::Connection> _connections;
    int _call = 0;
};

struct StepCase {
    const char* name;
    std::vector<float> playTimes;
    bool repeat;
    float timeDelta;
    int calls;
    std::vector<std::string> events;
};

TEST(MotionPlayer, StepRules)
{
    // With a play time of 1.0 and steps of 0.25, step 4 brings the held time to exactly 1.0, which
    // is not yet past it, step 5 to 1.25, and step 6 switches. The switching step adds no time and
    // carries none over, so the next scene takes six steps too. In the 60 frames per second case
    // step 181 passes 3 and step 182 switches; a sum kept in double would switch one step earlier.
    // A finished player reports the end again at each further call.
    const StepCase cases[] = {
        {"three scenes once", {1.0f, 1.0f, 1.0f}, false, 0.25f, 19,
            {"6:updated 1", "12:updated 2", "18:finished", "19:finished"}},
        {"three scenes repeating", {1.0f, 1.0f, 1.0f}, true, 0.25f, 24,
            {"6:updated 1", "12:updated 2", "18:repeated 0", "24:updated 1"}},
        {"a zero play time is held for two steps", {0.0f, 1.0f}, false, 0.25f, 8, {"2:updated 1", "8:finished"}},
        {"one scene once", {1.0f}, false, 0.25f, 7, {"6:finished", "7:finished"}},
        {"one scene repeating", {1.0f}, true, 0.25f, 12, {"6:repeated 0", "12:repeated 0"}},
        {"a frame longer than the scene", {0.5f, 0.5f}, false, 1.0f, 4, {"2:updated 1", "4:finished"}},
        // 180 steps of 1/60 sum to just under 3 in single precision (just over in double).
        {"3.0 s at 60 frames per second", {3.0f, 1.0f}, false, 1.0f / 60.0f, 182, {"182:updated 1"}},
    };
    for (const auto& c : cases) {
        const auto timeline = Timeline(c.playTimes, c.repeat);
        MotionPlayer player(timeline);
        PlayerTrace trace(player, timeline);
        trace.Run(player, c.calls, c.timeDelta);
        EXPECT_EQ(trace.events, c.events) << c.name;
    }
}

TEST(MotionPlayer, WithoutATimelineOrScenesNothingHappens)
{
    MotionPlayer player;
    // The player has no timeline yet; the trace gets an empty one of its own, as it needs one to
    // look scenes up in.
    PlayerTrace trace(player, std::make_shared<EventTimeline>(0));
    trace.Run(player, 10, 1.0f);
    EXPECT_THROW(player.GetInitialControlInfo(), engine::RangeError);

    player.SetTimeLine(std::make_shared<EventTimeline>(0));
    trace.Run(player, 10, 1.0f);
    EXPECT_TRUE(trace.events.empty());
    EXPECT_THROW(player.GetInitialControlInfo(), engine::RangeError);
}

TEST(MotionPlayer, ChangesToTheTimelineTakeEffectAtTheNextStep)
{
    const auto timeline = Timeline({1.0f, 1.0f, 1.0f}, false);
    MotionPlayer player(timeline);
    EXPECT_EQ(player.GetInitialControlInfo(), timeline->GetSceneInfo(0)->ControlInfo);
    PlayerTrace trace(player, timeline);
    trace.Run(player, 2, 0.25f);
    // Retiming the scene being held, and removing the scenes after it.
    timeline->GetSceneInfo(0)->PlayTime = 0.25f;
    // Removed from the back, because taking out scene 1 first would move scene 2 to index 1. The
    // held time is 0.5 by now, already past the new 0.25, so step 3 ends the motion.
    timeline->RemoveSceneInfo(timeline->GetSceneInfo(2));
    timeline->RemoveSceneInfo(timeline->GetSceneInfo(1));
    trace.Run(player, 2, 0.25f);
    EXPECT_EQ(trace.events, (std::vector<std::string> {"3:finished", "4:finished"}));

    // Rewinding after the end starts over; a repeat switched on now wraps at the next end.
    timeline->SetRepeat(true);
    player.InitTimeline();
    // From zero again: step 5 holds 0.25, which is not past 0.25, step 6 holds 0.5, and step 7
    // wraps.
    trace.Run(player, 3, 0.25f);
    EXPECT_EQ(trace.events.back(), "7:repeated 0");
}

TEST(MotionPlayer, AFinishedMotionStaysFinishedWhenScenesAreAdded)
{
    const auto timeline = Timeline({0.0f}, false);
    MotionPlayer player(timeline);
    PlayerTrace trace(player, timeline);
    trace.Run(player, 2, 0.25f);
    ASSERT_EQ(trace.events, (std::vector<std::string> {"2:finished"}));
    for (int i = 1; i <= 3; ++i)
        timeline->AddSceneInfo(MotionSamples::Scene(i));
    trace.Run(player, 3, 0.25f);
    EXPECT_EQ(trace.events, (std::vector<std::string> {"2:finished", "3:finished", "4:finished", "5:finished"}));
    // The end is a state of its own: the index stays on the last scene played, although scenes now
    // follow it.
    EXPECT_EQ(player.CurrentSceneIndex(), 0);

    // Rewinding plays the added scenes.
    player.InitTimeline();
    trace.Run(player, 2, 0.25f);
    EXPECT_EQ(trace.events.back(), "7:updated 1");
}

TEST(MotionPlayer, SkippingQuietStepsMatchesSteppingOneByOne)
{
    // The number of steps cannot be had by dividing play time by delta, since each sum is rounded
    // to a float. Near 100 neighbouring floats lie about 7.6e-6 apart, so adding 1/100000 advances
    // the clock by only that much.
    const struct {
        float playTime, timeDelta;
    } cases[] = {
        {3.0f, 1.0f / 60.0f},
        {0.0f, 0.25f},
        {7.5f, 0.5f},
        {1000.0f, 1.0f / 60.0f},
        {2000.0f, 0.1f}, // crosses the binade where adding 0.1 rounds a tie
        {100.0f, 1.0f / 100000.0f},
        {1e6f, 0.3f},
    };
    for (const auto& c : cases) {
        const auto timeline = Timeline({c.playTime, 1.0f}, false);
        MotionPlayer stepped(timeline);
        bool started = false;
        const auto heard = stepped.OnMotionUpdated().Subscribe([&](const auto&) { started = true; });
        long steps = 0;
        // The bound ends the loop if the scene never starts. `steps` includes the step that raised
        // the event, so steps - 1 of them were quiet.
        while (!started && steps < 100'000'000) {
            ++steps;
            stepped.UpdateMotion(c.timeDelta);
        }
        ASSERT_TRUE(started) << c.playTime;

        // All at once, and in two parts: the step after the skipped ones starts the scene.
        for (const long first : {steps, steps / 3}) {
            MotionPlayer skipping(timeline);
            PlayerTrace trace(skipping, timeline);
            long skipped = skipping.SkipQuietSteps(c.timeDelta, first);
            // Asks for more than is left, so the player itself has to stop short of the event. For
            // 3 s at 1/60 the count is 182: the split run skips 60 and then 121, together 181.
            skipped += skipping.SkipQuietSteps(c.timeDelta, steps);
            EXPECT_EQ(skipped, steps - 1) << c.playTime << " " << c.timeDelta;
            trace.Run(skipping, 1, c.timeDelta);
            // The trace did not see the skipped steps, so the event belongs to its call 1.
            EXPECT_EQ(trace.events, (std::vector<std::string> {"1:updated 1"})) << c.playTime << " " << c.timeDelta;
        }
    }
}

TEST(MotionPlayer, ASceneBeyondTheClocksReachSkipsAsFarAsAsked)
{
    const auto timeline = Timeline({3.4e38f, 1.0f}, false);
    MotionPlayer player(timeline);
    PlayerTrace trace(player, timeline);
    // Past 2^24 s adding a second changes nothing, so the scene never ends.
    EXPECT_EQ(player.SkipQuietSteps(1.0f, 8'640'000'000L), 8'640'000'000L);
    trace.Run(player, 1, 1.0f);
    EXPECT_TRUE(trace.events.empty());
    // Nothing to skip for a finished player, or for time that does not advance.
    EXPECT_EQ(player.SkipQuietSteps(0.0f, 10), 0);
    const auto once = Timeline({0.0f}, false);
    MotionPlayer finished(once);
    finished.UpdateMotion(0.25f);
    finished.UpdateMotion(0.25f);
    // Every step of a finished player raises the finished event, so none of them is quiet.
    EXPECT_EQ(finished.SkipQuietSteps(0.25f, 10), 0);
}

TEST(MotionPlayer, AHandlerMayRewindThePlayer)
{
    const auto timeline = Timeline({0.0f, 0.0f}, false);
    MotionPlayer player(timeline);
    int finished = 0;
    const auto connection = player.OnMotionFinished().Subscribe([&] {
        ++finished;
        // The rewind happens inside the step that raises the event and has to outlast it. If it
        // were lost, steps 4 to 8 would each report the end and the count would be 5.
        player.InitTimeline();
    });
    for (int i = 0; i < 8; ++i)
        player.UpdateMotion(0.1f);
    // Each run: step to accumulate, switch, accumulate, finish.
    EXPECT_EQ(finished, 2);
}

} // namespace

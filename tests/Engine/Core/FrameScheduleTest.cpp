/*
 * Checks the rules that decide whether a frame is needed now and when the next one falls due.
 * Requests, scene changes, connections and waiting routines all feed the runner's FrameWanted and
 * NextDue, and stepping a frame answers what was due. Most tests move time by the step they pass;
 * one adds a real clock to see time go on between frames.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/IPumpedConnection.h"
#include "Engine/Core/Routine.h"
#include "tests/Support/EngineFixture.h"

#include <functional>
#include <optional>
#include <string>

namespace {

using engine::Component;

// A connection that delivers when told and may have work of its own at a time.
class FakeConnection final : public engine::IPumpedConnection {
public:
    bool Pump() override
    {
        ++pumps;
        // Reading the flag also clears it, so one arrival counts as one delivery.
        return std::exchange(arrived, false);
    }
    std::optional<double> NextDue() const override { return due; }

    bool arrived = false;
    std::optional<double> due;
    int pumps = 0;
};

class Sleeper : public Component {
public:
    engine::Routine Nap(double seconds)
    {
        co_await engine::WaitForSeconds {seconds};
        woke = true;
    }
    bool woke = false;
};

class FrameScheduleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        // The fixture's world at rest: its first frame ran and asked for nothing more.
        Step();
        ASSERT_FALSE(runner.FrameWanted());
    }
    // Bound while the fixture is constructed, which works because the base class has already built
    // the world.
    engine::FrameSchedule& frames = world.Frames();
};

TEST_F(FrameScheduleTest, AFrameIsWantedOnlyWhenSomethingMayHaveChanged)
{
    FakeConnection connection;
    const engine::Connection listening = frames.Listen(connection);
    // Filled in by the "a new component" case and used by the later ones, so the order of the
    // cases matters.
    engine::GameObject* shown = nullptr;
    const struct {
        const char* name;
        std::function<void()> change;
        bool wanted;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a request", [&] { frames.RequestFrame(); }, true},
        {"a time that has come", [&] { frames.RequestFrameAt(world.GetTime().UnscaledTime()); }, true},
        {"a new component",
            [&] {
                shown = &world.CreateObject("shown");
                shown->AddComponent<Sleeper>();
            },
            true},
        {"a pose moved by 0.02 mm",
            [&] {
                // Positions are in metres: 2e-5 is 0.02 mm away from the origin, above the 0.01 mm
                // that counts as a move.
                shown->GetTransform().SetLocalPosition({2e-5f, 0, 0});
            },
            true},
        {"a pose trembling by 0.005 mm",
            [&] {
                // Only 0.005 mm from the last pose that counted, so no frame is wanted.
                shown->GetTransform().SetLocalPosition({2.5e-5f, 0, 0});
            },
            false},
        {"the tremble adding up past 0.01 mm",
            [&] {
                // The step from the previous value is just 0.006 mm, but it is 0.011 mm from 2e-5,
                // the last pose that counted. Comparing with the previous value instead would let
                // a slow drift go unseen forever.
                shown->GetTransform().SetLocalPosition({3.1e-5f, 0, 0});
            },
            true},
        {"a turn by 0.005 degrees",
            [&] {
                shown->GetTransform().SetLocalEulerAngles({0, 0.005f, 0});
            },
            false},
        {"a turn by 0.02 degrees",
            [&] {
                shown->GetTransform().SetLocalEulerAngles({0, 0.02f, 0});
            },
            true},
        {"a scale",
            [&] {
                shown->GetTransform().SetLocalScale({1, 2, 1});
            },
            true},
        {"an object hidden", [&] { shown->SetActive(false); }, true},
        {"an object hidden again", [&] { shown->SetActive(false); }, false},
        {"an object destroyed", [&] { world.Destroy(*shown); }, true},
        {"a report delivered between frames",
            [&] {
                connection.arrived = true;
                EXPECT_TRUE(runner.PumpConnections());
            },
            true},
        {"a pump that delivered nothing", [&] { EXPECT_FALSE(runner.PumpConnections()); }, false},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(runner.FrameWanted(), c.wanted) << c.name;
        // Each change is answered by one frame, which must leave nothing wanted, so the next case
        // starts from rest.
        Step();
        EXPECT_FALSE(runner.FrameWanted()) << "after the frame that answered " << c.name;
    }
}

TEST_F(FrameScheduleTest, TheEarliestWorkAheadBoundsTheSleep)
{
    const double now = world.GetTime().UnscaledTime();
    EXPECT_FALSE(runner.NextDue().has_value());

    frames.RequestFrameAt(now + 0.5);
    // The later time is requested first, so the answer cannot simply be the first request made.
    frames.RequestFrameAt(now + 0.2);
    FakeConnection connection;
    connection.due = now + 0.3;
    const engine::Connection listening = frames.Listen(connection);
    auto& sleeper = world.CreateObject("sleeper").AddComponent<Sleeper>();
    Step(1, 0); // starts it; no time passes
    sleeper.StartRoutine(sleeper.Nap(0.1));
    ASSERT_TRUE(runner.NextDue().has_value());
    // Of the times ahead, 0.5, 0.2, 0.3 and 0.1, the routine's wait is the nearest.
    EXPECT_NEAR(*runner.NextDue(), now + 0.1, 1e-9);
    EXPECT_FALSE(runner.FrameWanted());

    Step(1, 0.1); // the routine wakes; the requested times are still ahead
    EXPECT_TRUE(sleeper.woke);
    EXPECT_NEAR(*runner.NextDue(), now + 0.2, 1e-9);
    Step(1, 0.1);
    EXPECT_FALSE(runner.FrameWanted()) << "the frame at 0.2 answered its request";
    // Without the connection's 0.3, the request at 0.5 is the only work left; the step of 0.3 from
    // 0.2 then reaches it.
    connection.due.reset();
    EXPECT_NEAR(*runner.NextDue(), now + 0.5, 1e-9);
    Step(1, 0.3);
    EXPECT_FALSE(runner.NextDue().has_value());
}

TEST_F(FrameScheduleTest, TheFrameClockGoesOnBetweenFramesWithARealClock)
{
    double real = 100;
    EXPECT_EQ(frames.Now(), world.GetTime().UnscaledTime()) << "without a real clock it stands still";
    frames.SetRealClock([&] { return real; });
    // The real clock stays at 100 during this step, so the frame clock continues from this frame's
    // start by however much the real one gains.
    Step(1, 0.25);
    const double frameStart = world.GetTime().UnscaledTime();
    frames.RequestFrameAt(frameStart + 0.5);
    real += 0.4;
    EXPECT_NEAR(frames.Now(), frameStart + 0.4, 1e-9);
    EXPECT_FALSE(runner.FrameWanted());
    // The real clock has now gained 0.5 since the frame, which brings the request due with no step
    // in between.
    real += 0.1;
    EXPECT_TRUE(runner.FrameWanted());
}

TEST_F(FrameScheduleTest, ARestKeepsGameTimeTrueWithoutABurstOfSteps)
{
    const double before = world.GetTime().GameTime();
    Step(1, 5.0);
    EXPECT_NEAR(world.GetTime().GameTime() - before, 5.0, 1e-9);
    // The frame's delta is capped at a third of a second although game time advanced by the full
    // five.
    EXPECT_NEAR(world.GetTime().DeltaTime(), 1.0 / 3.0, 1e-6);
}

TEST_F(FrameScheduleTest, AFrameLeftUndrawnSkipsOnlyTheRender)
{
    int renders = 0;
    const auto render = world.RenderPhase().Subscribe([&] { ++renders; });
    // The second argument says whether to draw; left out, as in the next step, the frame is
    // rendered.
    runner.Step(kFrame, false);
    EXPECT_EQ(renders, 0);
    runner.Step(kFrame);
    EXPECT_EQ(renders, 1);
}

} // namespace

/*
 * Drives the frame loop on a simulated clock, so many seconds of rest or animation pass without
 * real waiting. The loop sleeps through FakeHost, which moves the time on and may cut a wait short
 * for input; DueReport and Animated supply the other reasons to run a frame. The fixture first
 * lets the loop settle, then the tests count the frames run and drawn over a stretch of host time.
 */
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/IBluetoothSystem.h"
#include "Engine/Core/IFrameLoopHost.h"
#include "Engine/Core/Routine.h"
#include "tests/Support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A platform on a hand-driven clock: sleeping moves the clock on, an input event is due at a
// time of the test's choosing.
class FakeHost final : public engine::IFrameLoopHost {
public:
    double Now() override { return now; }
    bool WaitForEvents(double seconds) override
    {
        // The longest wait asked for is recorded, even if input ends it sooner, so a test can
        // check the bound on sleeping.
        longestSleep = std::max(longestSleep, seconds);
        // Input due within the wait stops the clock at its time: at 1000 with a wait of 0.5 and
        // input at 1000.3, the clock reads 1000.3. Input already overdue leaves the clock where it
        // is, as time must not run backwards.
        if (inputAt && *inputAt <= now + seconds) {
            now = std::max(now, *inputAt);
            inputAt.reset();
            return true;
        }
        now += seconds;
        return false;
    }
    void Sleep(double seconds) override
    {
        longestSleep = std::max(longestSleep, seconds);
        now += seconds;
    }
    bool Hidden() override { return hidden; }
    bool Focused() override { return focused; }

    double now = 1000;
    std::optional<double> inputAt;
    double longestSleep = 0;
    bool hidden = false;
    bool focused = true;
};

// A Bluetooth subsystem whose one report is due at a time; records the frame clock when it
// was delivered.
class DueReport final : public engine::IBluetoothSystem {
public:
    explicit DueReport(const engine::World& world)
        : _world(world)
    {
    }
    bool Pump() override
    {
        // A report is held back until the frame clock reaches its time, then cleared so that it is
        // delivered once.
        if (!due || *due > _world.Frames().Now())
            return false;
        due.reset();
        deliveredAt = _world.Frames().Now();
        return true;
    }
    std::optional<double> NextDue() const override { return due; }

    std::optional<double> due;
    std::optional<double> deliveredAt;

private:
    const engine::World& _world;
};

// Keeps asking for frames, as an animation does, and can wait in a routine.
class Animated : public engine::Component {
public:
    bool animating = false;
    int fixedSteps = 0;
    engine::Routine Nap(double seconds) { co_await engine::WaitForSeconds {seconds}; }

protected:
    void FixedUpdate() override { ++fixedSteps; }
    // Each request is made from within a frame, so setting the flag at rest starts nothing; a
    // first frame has to be requested from outside.
    void Update() override
    {
        if (animating)
            GetWorld().Frames().RequestFrame();
    }
};

class FrameLoopTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        installed = world.Systems().bluetooth.Install(bluetooth);
        animated = &world.CreateObject("animated").AddComponent<Animated>();
        // The first frames start what the screen holds; then the loop is at rest.
        Run(0.2);
        framesBefore = loop.FramesRun();
    }

    // Turns of the loop until the host's clock has moved on by `seconds`; the frames run meanwhile.
    long Run(double seconds)
    {
        // The clock is checked only between turns, so the last turn may carry it somewhat past the
        // end.
        const long before = loop.FramesRun();
        const double until = host.now + seconds;
        while (host.now < until)
            loop.Turn();
        return loop.FramesRun() - before;
    }

    FakeHost host;
    // Declared before the connection that installs it, so at destruction the connection goes first
    // and the world is not left with a dead subsystem.
    DueReport bluetooth {world};
    engine::Connection installed;
    engine::FrameLoop loop {world, runner, host, engine::FramePacing {}};
    Animated* animated = nullptr;
    long framesBefore = 0;
};

TEST_F(FrameLoopTest, AtRestNothingIsDrawnAndEachSleepIsBounded)
{
    // Forgets the sleeps made while the fixture settled, so the bound is measured at rest only.
    host.longestSleep = 0;
    EXPECT_EQ(Run(20), 0);
    EXPECT_LE(host.longestSleep, engine::FrameLoop::kLongestSleep);
    EXPECT_GT(host.longestSleep, 0.0) << "the loop slept instead of spinning";
}

TEST_F(FrameLoopTest, EachWakeUpSourceRunsOneFrame)
{
    // Each wake falls due well within the two seconds run, and exactly one frame must follow: none
    // means a missed wake, more means the loop did not come to rest again. The cases share one
    // world, so each also needs the one before it to have settled.
    const struct {
        const char* name;
        std::function<void()> wake;
    } cases[] = {
        {"input", [&] { host.inputAt = host.now + 0.3; }},
        {"a frame request", [&] { world.Frames().RequestFrame(); }},
        {"a requested time", [&] { world.Frames().RequestFrameAt(world.Frames().Now() + 0.7); }},
        {"a routine's wait", [&] { animated->StartRoutine(animated->Nap(0.4)); }},
        {"a Bluetooth report", [&] { bluetooth.due = world.Frames().Now() + 0.25; }},
    };
    for (const auto& c : cases) {
        c.wake();
        EXPECT_EQ(Run(2), 1) << c.name;
    }
}

TEST_F(FrameLoopTest, ARequestedTimeIsNeitherMissedNorAnsweredEarly)
{
    // An odd offset that is no multiple of a 60 Hz frame, so a loop that rounded to its frame pace
    // would miss the tolerance.
    const double at = world.Frames().Now() + 0.333;
    world.Frames().RequestFrameAt(at);
    while (loop.FramesRun() == framesBefore)
        loop.Turn();
    EXPECT_NEAR(world.GetTime().UnscaledTime(), at, 1e-9);
}

TEST_F(FrameLoopTest, AReportWhileAsleepIsHandledAtItsTimeWithoutInput)
{
    const double due = world.Frames().Now() + 0.123;
    bluetooth.due = due;
    Run(0.5);
    ASSERT_TRUE(bluetooth.deliveredAt.has_value());
    EXPECT_NEAR(*bluetooth.deliveredAt, due, 1e-9);
    EXPECT_EQ(loop.FramesRun() - framesBefore, 1) << "the report asks for one frame";
}

TEST_F(FrameLoopTest, AnAnimationIsDrawnAtThePacesOfTheWindowsState)
{
    animated->animating = true;
    world.Frames().RequestFrame(); // as what starts an animation does
    // The hidden row is focused too, which shows that being hidden wins: frames still run at 15 a
    // second, but none is drawn.
    const struct {
        const char* name;
        bool focused;
        bool hidden;
        long drawnPerSecond;
        long runPerSecond;
    } cases[] = {
        {"focused", true, false, 60, 60},
        {"unfocused", false, false, 15, 15},
        {"hidden", true, true, 0, 15},
    };
    for (const auto& c : cases) {
        host.focused = c.focused;
        host.hidden = c.hidden;
        Run(1); // settles into the new pace
        const long drawn = loop.FramesDrawn();
        const long run = loop.FramesRun();
        Run(10);
        // Over ten seconds the tolerance of 0.2 a second allows two frames either way.
        EXPECT_NEAR((loop.FramesDrawn() - drawn) / 10.0, c.drawnPerSecond, 0.2) << c.name;
        EXPECT_NEAR((loop.FramesRun() - run) / 10.0, c.runPerSecond, 0.2) << c.name;
    }
}

TEST_F(FrameLoopTest, GameTimeFollowsTheRealTimeAcrossARestWhileTheFrameAfterItStaysShort)
{
    const double game = world.GetTime().GameTime();
    const double clock = world.GetTime().UnscaledTime();
    const int steps = animated->fixedSteps;
    Run(7);
    // Input one millisecond on ends the rest, so the short run that follows contains the frame
    // that accounts for the seven seconds.
    host.inputAt = host.now + 0.001;
    Run(0.01);
    EXPECT_GT(world.GetTime().UnscaledTime() - clock, 7.0);
    // Game time takes in the whole rest, while the frame's delta stays at most a sixtieth of a
    // second, so movement scaled by it does not jump.
    EXPECT_NEAR(world.GetTime().GameTime() - game, world.GetTime().UnscaledTime() - clock, 1e-9);
    EXPECT_LE(world.GetTime().DeltaTime(), 1.0f / 60.0f + 1e-6f) << "the key was not held during the rest";
    EXPECT_LE(animated->fixedSteps - steps, 2) << "no burst of steps for a rest in which nothing moved";
}

} // namespace

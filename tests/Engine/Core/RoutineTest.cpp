/*
 * Tests coroutines that a component starts and that later frames of the world resume. A Waiter
 * notes the frame count at each point it reaches, so a test starts a routine, steps frames of a
 * known length and compares the journal with frame numbers worked out by hand. Other cases cover
 * scaled time, a destroyed owner and an exception thrown inside a routine.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "tests/Support/EngineFixture.h"

#include <string>
#include <vector>

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;

namespace {

// Journals "step@frame" for a routine of two waits.
class Waiter : public Component {
public:
    std::vector<std::string> journal;

    // The name is taken by value because the coroutine outlives the call; a reference to the
    // caller's temporary string would dangle after the first wait.
    Routine TwoSteps(std::string name, double first, double second)
    {
        journal.push_back(name + ":begin@" + std::to_string(GetTime().FrameCount()));
        co_await WaitForSeconds{first};
        journal.push_back(name + ":middle@" + std::to_string(GetTime().FrameCount()));
        co_await WaitForSeconds{second};
        journal.push_back(name + ":end@" + std::to_string(GetTime().FrameCount()));
    }

    // Throws only after a wait, so the exception arises while a later frame resumes the routine
    // and not inside StartRoutine.
    Routine Failing()
    {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }
};

class RoutineTest : public testing_support::EngineFixture {
protected:
    // Base class members are constructed first, so world already exists when this initializer
    // runs.
    Waiter& waiter = world.CreateObject("w").AddComponent<Waiter>();
};

using Lines = std::vector<std::string>;

} // namespace

struct WaitCase {
    const char* name;
    double frameSeconds;
    double wait;
    long resumeFrame; // frame count at which the wait started is 1
};

class RoutineWaitTiming : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTiming, ResumesInFirstFrameAtLeastTheDelayLater)
{
    const auto& param = GetParam();
    Step(1, param.frameSeconds);
    waiter.StartRoutine(waiter.TwoSteps("r", param.wait, 0));
    // Runs past the expected frame, so a slightly late resume is still journaled and shows up as a
    // wrong frame number.
    Step(static_cast<int>(param.resumeFrame) + 2, param.frameSeconds);
    ASSERT_GE(waiter.journal.size(), 2u);
    // For exact_30fps, 0.3 s is 9 frames of 1/30 s, so a wait begun in frame 1 ends in frame 10.
    EXPECT_EQ(waiter.journal[1], "r:middle@" + std::to_string(param.resumeFrame));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineWaitTiming,
                         ::testing::Values(
                             // 0.15 s at 60 fps is exactly 9 frames: no extra frame from rounding.
                             WaitCase{"exact_60fps", 1.0 / 60.0, 0.15, 10},
                             // 0.15 s at 0.1 s frames: the first frame at or past it is 2 frames on.
                             WaitCase{"coarse_frames", 0.1, 0.15, 3},
                             // A zero wait still resumes only on a later frame.
                             WaitCase{"zero_wait", 1.0 / 60.0, 0.0, 2},
                             WaitCase{"exact_30fps", 1.0 / 30.0, 0.3, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndSideBySideWithOthers)
{
    Step();
    waiter.StartRoutine(waiter.TwoSteps("a", 0.15, 0.15));
    EXPECT_EQ(waiter.journal, (Lines{"a:begin@1"}));
    Step(6);
    waiter.StartRoutine(waiter.TwoSteps("b", 0.15, 0.15)); // 0.1 s later
    Step(40);
    // Each 0.15 s wait takes 9 frames: a goes from 1 to 10 to 19, and b, started 6 frames later,
    // from 7 to 16 to 25.
    EXPECT_EQ(waiter.journal, (Lines{"a:begin@1", "b:begin@7", "a:middle@10", "b:middle@16", "a:end@19", "b:end@25"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsComponentIsDestroyed)
{
    Step();
    waiter.StartRoutine(waiter.TwoSteps("a", 0.05, 0.05));
    // The routine is still inside its first wait here, so it has to be dropped without running to
    // its end.
    world.Destroy(waiter.GetGameObject());
    Step(20);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, FollowsGameTimeNotRealTime)
{
    Step();
    world.GetTime().SetTimeScale(0.5);
    waiter.StartRoutine(waiter.TwoSteps("a", 0.1, 0));
    Step(11, 0.01); // 0.055 s of game time
    EXPECT_EQ(waiter.journal.size(), 1u);
    // Half speed gives 0.005 s per frame, so 0.1 s is reached after 20 frames and the zero wait
    // needs one more: 11 + 10 = 21.
    Step(10, 0.01);
    EXPECT_EQ(waiter.journal.size(), 3u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLine)
{
    log.ExpectError("routine failed: bad step");
    waiter.StartRoutine(waiter.Failing());
    Step(2);
    EXPECT_TRUE(log.Contains("routine failed: bad step"));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

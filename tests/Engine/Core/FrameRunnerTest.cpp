/*
 * Drives whole frames through the fixture's Step and checks the order of the phases, the number of
 * fixed steps and the clock. Counter journals or counts its own callbacks, while JournalingSystems
 * does the same for the subsystems installed in the world, so one shared list shows how scripts,
 * hooks and subsystems interleave. The parameterised suite varies frame length and frame count
 * against a fixed step of 0.01 seconds. The last test compares scaled with unscaled time.
 */
#include "Engine/Core/Component.h"
#include "tests/Engine/Core/JournalingSystems.h"
#include "tests/Support/EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::Component;

namespace {

class Counter : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    int fixedSteps = 0;
    float lastFixedDelta = 0;

protected:
    void Start() override
    {
        // A null journal means count only; the fixed-step cases leave it unset.
        if (journal)
            journal->push_back("Start");
    }
    void FixedUpdate() override
    {
        ++fixedSteps;
        // Read inside FixedUpdate, DeltaTime is the fixed step and not the frame length: 0.01 even
        // in a 0.05 second frame.
        lastFixedDelta = GetTime().DeltaTime();
        if (journal)
            journal->push_back("FixedUpdate");
    }
    void Update() override
    {
        if (journal)
            journal->push_back("Update");
    }
};

using FrameRunnerTest = testing_support::EngineFixture;

} // namespace

TEST_F(FrameRunnerTest, PhasesRunInTheDocumentedOrderWhateverOrderTheyWereSetUpIn)
{
    std::vector<std::string> journal;
    // Hooks subscribed and subsystems installed last phase first.
    auto render = world.RenderPhase().Subscribe([&] { journal.push_back("render"); });
    auto end = world.EndOfFramePhase().Subscribe([&] { journal.push_back("end"); });
    auto ui = world.UIDispatchPhase().Subscribe([&] { journal.push_back("ui"); });
    auto input = world.InputPhase().Subscribe([&] { journal.push_back("input"); });
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    counter.journal = &journal;
    testing_support::JournalingSystems systems(world, journal);
    // One-off work queued here runs before the subscribers of the end-of-frame phase, hence "work"
    // ahead of "end".
    world.RunAtEndOfFrame([&] { journal.push_back("work"); });
    // 0.02 seconds hold two fixed steps of 0.01, so FixedUpdate, physics and triggers appear twice
    // as a group, between one Start and one Update.
    Step(1, 0.02);
    EXPECT_EQ(journal,
        (std::vector<std::string> {"bluetooth", "input", "ui", "Start", "FixedUpdate", "physics", "triggers",
            "FixedUpdate", "physics", "triggers", "Update", "audio", "work", "end", "render"}));
}

struct StepCase {
    const char* name;
    double frameSeconds;
    int frames;
    int expectedSteps;
};

class FixedStepCount : public FrameRunnerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepCount, AccumulatesFrameTimeIntoPhysicsSteps)
{
    const auto& param = GetParam();
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    std::vector<std::string> calls;
    testing_support::JournalingSystems systems(world, calls);
    Step(param.frames, param.frameSeconds);
    EXPECT_EQ(counter.fixedSteps, param.expectedSteps);
    // Physics and triggers must run once per fixed step, in step with FixedUpdate.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "physics"), param.expectedSteps);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "triggers"), param.expectedSteps);
    EXPECT_FLOAT_EQ(systems.lastStep, 0.01f);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.01f);
}

// Expected steps are the total time divided by 0.01. Five frames of 0.004 make 0.020 and give 2
// steps, although no single frame is long enough for one. The stall keeps 0.333 of its 5 seconds,
// which holds 33 whole steps.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepCount,
                         ::testing::Values(StepCase{"sixty_fps_one_second", 1.0 / 60.0, 60, 100},
                                           StepCase{"short_frames_accumulate", 0.004, 5, 2},
                                           StepCase{"long_frame_several_steps", 0.05, 1, 5},
                                           // A stall is capped at a third of a second.
                                           StepCase{"stall_is_capped", 5.0, 1, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRunnerTest, TimeScaleScalesGameTimeButNotUnscaledTime)
{
    world.GetTime().SetTimeScale(0.5);
    // Ten frames of 0.1 make 1.0 second unscaled and 0.5 scaled.
    Step(10, 0.1);
    EXPECT_NEAR(world.GetTime().GameTime(), 0.5, 1e-9);
    EXPECT_NEAR(world.GetTime().UnscaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.05f);
    EXPECT_EQ(world.GetTime().FrameCount(), 10);
    world.GetTime().SetTimeScale(0);
    const double before = world.GetTime().GameTime();
    Step(3, 0.1);
    // Exact comparison is right here, as a scale of zero must add nothing at all.
    EXPECT_EQ(world.GetTime().GameTime(), before);
}

#include "Engine/Core/Component.h"
#include "tests/Support/EngineFixture.h"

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
    void FixedUpdate() override
    {
        ++fixedSteps;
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

TEST_F(FrameRunnerTest, PhasesRunInTheDocumentedOrder)
{
    std::vector<std::string> journal;
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    counter.journal = &journal;
    auto a = world.PlatformEventsPhase().Subscribe([&] { journal.push_back("platform"); });
    auto b = world.UIDispatchPhase().Subscribe([&] { journal.push_back("ui"); });
    auto c = world.PhysicsStepPhase().Subscribe([&](float) { journal.push_back("physics"); });
    auto d = world.EndOfFramePhase().Subscribe([&] { journal.push_back("end"); });
    auto e = world.RenderPhase().Subscribe([&] { journal.push_back("render"); });
    world.RunAtEndOfFrame([&] { journal.push_back("work"); });
    Step(1, 0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"platform", "ui", "FixedUpdate", "physics", "Update", "work", "end",
                                                 "render"}));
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
    int physicsSteps = 0;
    auto hook = world.PhysicsStepPhase().Subscribe([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.01f);
        ++physicsSteps;
    });
    Step(param.frames, param.frameSeconds);
    EXPECT_EQ(counter.fixedSteps, param.expectedSteps);
    EXPECT_EQ(physicsSteps, param.expectedSteps);
    EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.01f);
}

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
    Step(10, 0.1);
    EXPECT_NEAR(world.GetTime().GameTime(), 0.5, 1e-9);
    EXPECT_NEAR(world.GetTime().UnscaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.05f);
    EXPECT_EQ(world.GetTime().FrameCount(), 10);
    world.GetTime().SetTimeScale(0);
    const double before = world.GetTime().GameTime();
    Step(3, 0.1);
    EXPECT_EQ(world.GetTime().GameTime(), before);
}

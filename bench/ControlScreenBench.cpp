// The Control screen's logic without rendering, headless: whole frames at 60 a second (input,
// components, physics, end of frame) while the arm swings through its range among the blocks,
// and the physics steps of the same scene alone, so the frame's cost splits into logic and
// physics. Rendering is measured by the app itself (its exit line) under a display.
#include "App/Screens/RegisterScreens.h"
#include "DataModel/RobotConstants.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct ControlScreen {
    engine::World world;
    engine::FrameRunner runner {world};
    engine::PhysicsWorld physics {world};
    kelo::QuarnController* robot = nullptr;
    int frame = 0;

    ControlScreen()
    {
        kelo::RegisterScreens(world);
        world.LoadScreen("Control");
        runner.Step(1.0 / 60);
        robot = world.Find("Robot Controller")->GetComponent<kelo::QuarnController>();
        robot->SetSpeed(4);
    }
    ~ControlScreen() { world.Shutdown(); }

    // The arm keeps moving: a new goal every half second.
    void Command()
    {
        if (frame++ % 30 == 0) {
            const float t = static_cast<float>(frame) / 60.0f;
            robot->SetPose(std::vector<float> {90 + 60 * std::sin(t), 90 + 30 * std::sin(1.3f * t),
                90 + 40 * std::cos(0.7f * t), 45 + 40 * std::sin(2.0f * t)});
        }
    }
};

void ControlScreenFrame(benchmark::State& state)
{
    ControlScreen screen;
    for (auto _ : state) {
        screen.Command();
        screen.runner.Step(1.0 / 60);
    }
}
BENCHMARK(ControlScreenFrame)->Unit(benchmark::kMicrosecond);

// The physics of one frame: 1/60 s is 1 or 2 steps of 0.01 s, 1.67 on average.
void ControlScreenPhysicsOfAFrame(benchmark::State& state)
{
    ControlScreen screen;
    double owed = 0;
    for (auto _ : state) {
        screen.Command();
        for (owed += 1.0 / 60; owed >= 0.01; owed -= 0.01)
            screen.physics.Step(0.01f);
    }
}
BENCHMARK(ControlScreenPhysicsOfAFrame)->Unit(benchmark::kMicrosecond);

// How long a 90 degree move of the shoulder takes at each speed level, against the time the
// synchronised move computes (90 over the physics rate of the level): counters in seconds.
void ArrivalOfA90DegreeMove(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    ControlScreen screen;
    auto* model = screen.world.Find("Robot Controller")->GetComponent<kelo::QuarnModelController>();
    screen.robot->SetSpeed(5);
    screen.runner.RunFrames(300, 0.01); // at home
    screen.robot->SetSpeed(level);
    double measured = 0;
    float goal = 0;
    for (auto _ : state) {
        goal = goal == 0 ? 90 : 0;
        screen.robot->SetAxisPosition(0, goal);
        int steps = 0;
        do {
            screen.runner.RunFrames(1, 0.01);
            ++steps;
        } while (model->InMotion() && steps < 10000);
        measured = steps * 0.01;
    }
    state.counters["measured_s"] = measured;
    state.counters["computed_s"] = 90.0 / kelo::RobotConstants::AngleRate(level);
}
BENCHMARK(ArrivalOfA90DegreeMove)->DenseRange(1, 5)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

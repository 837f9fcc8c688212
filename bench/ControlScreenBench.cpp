// The Control screen's logic without rendering, headless: whole frames at 60 a second (input,
// components, physics, end of frame) while the arm swings through its range among the blocks,
// and the physics steps of the same scene alone, so the frame's cost splits into logic and
// physics. Then the same frames drawn at 1920x1080 by the renderer into a hidden window (needs
// a display: run it under Xvfb for the software renderer), GPU work finished every frame, one
// benchmark per choice of edge smoothing: the frame's rendering alone is timed.
#include "App/Screens/RegisterScreens.h"
#include "DataModel/RobotConstants.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/ScreenMetrics.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <ctime>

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
double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Argument: samples per pixel (1 comes with the edge-smoothing pass).
void ControlScreenRenderAt1080p(benchmark::State& state)
{
    constexpr glm::ivec2 kSize {1920, 1080};
    if (!engine::Window::DisplayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    auto window = engine::Window::Open({.width = kSize.x, .height = kSize.y, .visible = false, .vsync = false});
    {
        engine::Renderer renderer({.screenSamples = static_cast<int>(state.range(0))});
        ControlScreen screen;
        double cpu = 0;
        for (auto _ : state) {
            screen.Command();
            engine::ScreenMetrics::Apply(screen.world, kSize);
            screen.runner.Step(1.0 / 60);
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ProcessCpuSeconds();
            renderer.RenderFrame(screen.world, kSize);
            glFinish();
            cpu += ProcessCpuSeconds() - cpuStart;
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // The renderer's threads' work too: on a loaded machine a steadier figure than the wall time.
        state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    }
    window.reset();
}
BENCHMARK(ControlScreenRenderAt1080p)->Arg(1)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(ArrivalOfA90DegreeMove)->DenseRange(1, 5)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

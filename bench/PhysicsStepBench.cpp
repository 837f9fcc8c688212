// The cost of one 0.01 s physics step with an arm driven through a field of blocks.
#include "Engine/Physics/PhysicsWorld.h"
#include "tests/Support/ArmAndBlocksScene.h"

#include <benchmark/benchmark.h>

namespace {

void PhysicsStep(benchmark::State& state)
{
    engine::World world;
    engine::PhysicsWorld physics(world);
    testing_support::ArmAndBlocksScene scene(world, static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        scene.Command(step++);
        physics.Step(0.01f);
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(step), benchmark::Counter::kIsRate);
    world.Shutdown();
}
BENCHMARK(PhysicsStep)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

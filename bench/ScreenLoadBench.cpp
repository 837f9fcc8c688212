// Building and unloading a screen of N objects, each with a few components under one root.
// The reported complexity must stay O(N): a quadratic step in creation or destruction shows
// as a fitted N^2 and a time per object that grows with N.
#include "Engine/Core/Component.h"
#include "Engine/Core/World.h"

#include <benchmark/benchmark.h>

namespace {

class Part : public engine::Component { };
class OtherPart : public engine::Component { };

void BuildScreen(engine::World& world, int objects)
{
    engine::GameObject& root = world.CreateObject("Root");
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& object = world.CreateObject("Object", i % 2 ? &root : nullptr);
        object.AddComponent<Part>();
        object.AddComponent<OtherPart>();
    }
}

void BM_LoadAndUnloadScreen(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    engine::World world;
    world.Screens().Register("Big", [objects](engine::World& w) { BuildScreen(w, objects); });
    world.Screens().Register("Empty", [](engine::World&) {});
    for (auto _ : state) {
        world.LoadScreen("Big");
        benchmark::DoNotOptimize(world.LiveComponents<Part>().size());
        world.LoadScreen("Empty");
    }
    state.SetComplexityN(objects);
}
BENCHMARK(BM_LoadAndUnloadScreen)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity();

} // namespace

// The cost of resolving a handle, which components do many times a frame: a live target, a
// destroyed one, and a target named through a base class.
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Probe : public engine::Component { };

constexpr int kTargets = 1000;

// The world keeps the objects and the caller gets just handles, so the world has to outlive every
// use of the returned list.
std::vector<engine::Ref<Probe>> MakeTargets(engine::World& world)
{
    std::vector<engine::Ref<Probe>> refs;
    for (int i = 0; i < kTargets; ++i)
        refs.emplace_back(world.CreateObject("probe").AddComponent<Probe>());
    return refs;
}

void BM_RefGetLive(benchmark::State& state)
{
    engine::World world;
    const auto refs = MakeTargets(world);
    // DoNotOptimize makes each result count as used; without it the compiler could drop the
    // lookups and time an empty loop.
    for (auto _ : state)
        for (const auto& ref : refs)
            benchmark::DoNotOptimize(ref.Get());
    // One iteration resolves kTargets handles, so 50 iterations count as 50,000 items and the
    // reported rate is per handle.
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_RefGetLive);

void BM_RefGetDestroyed(benchmark::State& state)
{
    engine::World world;
    const auto refs = MakeTargets(world);
    for (const auto& ref : refs)
        world.Destroy(ref->GetGameObject());
    // The flush comes before the timed loop, so the destruction itself is not measured and the
    // loop meets handles whose targets are already gone.
    world.FlushDestroyed();
    for (auto _ : state)
        for (const auto& ref : refs)
            benchmark::DoNotOptimize(ref.Get());
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_RefGetDestroyed);

// Here the handles point at the objects themselves, with no component added.
void BM_RefGetGameObject(benchmark::State& state)
{
    engine::World world;
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (int i = 0; i < kTargets; ++i)
        refs.emplace_back(world.CreateObject("object"));
    for (auto _ : state)
        for (const auto& ref : refs)
            benchmark::DoNotOptimize(ref.Get());
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_RefGetGameObject);

} // namespace

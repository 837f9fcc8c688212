// Copy and paste of many scenes through the clipboard text: writing the text of N scenes with
// their pictures, and reading it back as a paste does (every picture decoded to be checked).
#include "Quarn/Scripts/SceneClipboardForm.h"
#include "tests/DataModel/Motions/MotionSamples.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kelo::SceneClipboardForm;
using testing_support::MotionSamples;

// Scenes with pictures of the strip's picture size.
std::vector<std::shared_ptr<kelo::SceneInfo>> Scenes(int count)
{
    std::vector<std::shared_ptr<kelo::SceneInfo>> scenes;
    for (int i = 0; i < count; ++i)
        scenes.push_back(MotionSamples::Scene(i % 40, 240, 200));
    return scenes;
}

void BM_CopyScenes(benchmark::State& state)
{
    const auto scenes = Scenes(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SceneClipboardForm::Write(scenes);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CopyScenes)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PasteScenes(benchmark::State& state)
{
    const std::string text = SceneClipboardForm::Write(Scenes(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const auto read = SceneClipboardForm::Read(text);
        if (read.scenes.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError(read.message.c_str());
        benchmark::DoNotOptimize(read.scenes.data());
    }
}
BENCHMARK(BM_PasteScenes)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

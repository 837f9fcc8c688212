// Reading hostile motion documents at the size limit: each shape fills 16 MiB with the smallest
// unit of one kind of value, and is read (or refused) from disk into its live form, as the app
// reads its motion.
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/Support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using kelo::QuarnMotionDocument;
using kelo::QuarnMotionFolder;

const std::string kMotionHead = R"({"_name":"","_robotType":1,"_eventTimelineList":[{"_eventType":0,"_sceneList":[)";
const std::string kMotionTail = R"(],"_repeat":false}]})";
const std::string kScene = R"({"PlayTime":0,"ControlInfo":{"Pose":[],"Speed":0,"Sound":0},"ImageFilename":"a.png"})";

// head + unit, unit, ... + tail, as long as the limit allows.
std::string Filled(const std::string& head, const std::string& unit, const std::string& tail)
{
    std::string text = head;
    const std::size_t room = QuarnMotionDocument::kMaxBytes - head.size() - tail.size();
    for (std::size_t n = 0; (n + 1) * (unit.size() + 1) <= room; ++n)
        text += (n == 0 ? "" : ",") + unit;
    return text + tail;
}

std::string Shape(int which)
{
    switch (which) {
    case 0: // empty objects in one array
        return Filled(R"({"x":[)", "{}", "]}");
    case 1: // numbers in one array
        return Filled(R"({"x":[)", "0", "]}");
    case 2: // keys of one object
    {
        std::string text = R"({"x":{)";
        for (int n = 0; text.size() + 16 < QuarnMotionDocument::kMaxBytes; ++n)
            text += (n == 0 ? "\"" : ",\"") + std::to_string(n) + "\":0";
        return text + "}}";
    }
    case 3: // the smallest scenes
        return Filled(kMotionHead, kScene, kMotionTail);
    default: // one scene with the longest pose
        return Filled(kMotionHead + R"({"PlayTime":0,"ControlInfo":{"Pose":[)", "0",
            R"(],"Speed":0,"Sound":0},"ImageFilename":"a.png"})" + kMotionTail);
    }
}

void BM_ReadWorstDocument(benchmark::State& state)
{
    testing_support::TempDir folder;
    const auto document = folder / "m.quarn";
    std::ofstream(document, std::ios::binary) << Shape(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto read = QuarnMotionFolder::Read(document, folder / "images");
        benchmark::DoNotOptimize(read.motion);
    }
}
BENCHMARK(BM_ReadWorstDocument)->ArgName("shape")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

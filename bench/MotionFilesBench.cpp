// Loading and saving the recording screen's motion: N scenes with 240x200 thumbnails, on disk.
// A save after one edit writes one picture and the document; a full rebuild re-encodes every
// picture, either through the same crash-safe writes or as plain writes into a fresh folder.
#include "Engine/Core/Log.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using kelo::QuarnMotionFolder;
using testing_support::MotionSamples;

constexpr int kWidth = 240;
constexpr int kHeight = 200;

// Like a rendered view: a vertical gradient, a floor and a box whose place depends on the seed.
kelo::SceneInfo::Picture Thumbnail(int seed)
{
    auto picture = std::make_shared<engine::Texture2D>(kWidth, kHeight, engine::TextureFormat::RGB24);
    const int boxX = (seed * 37) % (kWidth - 60);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool box = x >= boxX && x < boxX + 60 && y >= 50 && y < 120;
            const auto shade = static_cast<std::uint8_t>(y < 60 ? 120 + y : 200 - y / 2);
            picture->SetPixel(
                x, y, box ? engine::Color32 {200, 90, 40, 255} : engine::Color32 {shade, shade, 230, 255});
        }
    return picture;
}

// A fresh folder holding the saved motion of `scenes` scenes.
struct SavedMotion {
    explicit SavedMotion(int scenes)
        : motion(MotionSamples::Motion(scenes, 0, false))
        , folder(data / "save/quarn/my_motion")
    {
        for (int i = 0; i < scenes; ++i)
            Scene(i)->SetSceneInfo(Scene(i)->ControlInfo, Scene(i)->PlayTime, Thumbnail(i));
        if (!QuarnMotionFolder::Write(folder, "my_motion", *motion))
            throw std::runtime_error("cannot save the benchmark motion");
    }
    std::shared_ptr<kelo::SceneInfo> Scene(int index) const { return motion->FindTimeline(0)->GetSceneInfo(index); }

    testing_support::TempDir data;
    std::shared_ptr<kelo::MotionInfo> motion;
    fs::path folder;
};

void BM_Load(benchmark::State& state)
{
    const SavedMotion saved(static_cast<int>(state.range(0)));
    const auto document = QuarnMotionFolder::DocumentPath(saved.folder, "my_motion");
    for (auto _ : state) {
        const auto read = QuarnMotionFolder::Read(document, QuarnMotionFolder::ImagesFolder(saved.folder));
        benchmark::DoNotOptimize(read.motion);
    }
}

// Re-records the middle scene under a new name, then saves.
void BM_SaveAfterOneEdit(benchmark::State& state)
{
    const SavedMotion saved(static_cast<int>(state.range(0)));
    const auto scene = saved.Scene(static_cast<int>(state.range(0)) / 2);
    int edit = 0;
    for (auto _ : state) {
        scene->SetSceneInfo(MotionSamples::Snapshot(1.0f), Thumbnail(++edit));
        scene->ImageFilename = MotionSamples::Name(100000 + edit);
        if (!QuarnMotionFolder::Write(saved.folder, "my_motion", *saved.motion))
            state.SkipWithError("save failed");
    }
}

// Every picture counts as new, so the same crash-safe save encodes and writes all of them.
void BM_FullRebuildCrashSafe(benchmark::State& state)
{
    const SavedMotion saved(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            const auto scene = saved.Scene(i);
            scene->SetSceneInfo(scene->ControlInfo, scene->PlayTime, scene->Texture());
        }
        if (!QuarnMotionFolder::Write(saved.folder, "my_motion", *saved.motion))
            state.SkipWithError("save failed");
    }
}

// The folder deleted and written again with plain writes and no syncs.
void BM_FullRebuildPlain(benchmark::State& state)
{
    const SavedMotion saved(static_cast<int>(state.range(0)));
    const kelo::StoredMotionInfo stored(*saved.motion);
    for (auto _ : state) {
        fs::remove_all(saved.folder);
        fs::create_directories(saved.folder / "images");
        for (int i = 0; i < state.range(0); ++i) {
            const auto scene = saved.Scene(i);
            const auto png = scene->Texture()->EncodeToPNG();
            std::ofstream(saved.folder / "images" / scene->ImageFilename, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
        std::ofstream(saved.folder / "my_motion.quarn") << kelo::QuarnMotionDocument::Write(stored);
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_SaveAfterOneEdit)->Apply(Sizes);
BENCHMARK(BM_FullRebuildCrashSafe)->Apply(Sizes);
BENCHMARK(BM_FullRebuildPlain)->Apply(Sizes);

} // namespace

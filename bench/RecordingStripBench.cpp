// Adding a scene on the Control screen, headless, to a stored motion of N scenes with 240x200
// pictures: from the add-scene press to the end of that frame, by which the card is in the
// strip's layout and the motion is saved (the new picture and the document). The picture comes
// from a stand-in for the GPU's read-back; drawing the strip is in the app's own frame rate,
// measured under a display.
#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/IRenderSystem.h"
#include "Engine/Core/RenderTexture.h"
#include "Engine/Core/World.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionController.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "tests/DataModel/Motions/MotionSamples.h"
#include "tests/Support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

using testing_support::MotionSamples;

// Every capture is a picture of its own, as a moving robot's would be.
class PictureStandIn : public engine::IRenderSystem {
public:
    bool Capture(engine::Camera& camera) override
    {
        auto& target = *camera.targetTexture;
        target.StoreContents(*MotionSamples::Picture(++_captures, target.Width(), target.Height()));
        return true;
    }

private:
    int _captures = 0;
};

struct RecordingScreen {
    explicit RecordingScreen(int scenes)
    {
        const auto motionFolder = kelo::QuarnSerializer::MotionFolder(paths, kelo::QuarnSerializer::kDefaultName);
        const auto stored = MotionSamples::Motion(scenes, 0, false, 240, 200);
        if (!kelo::QuarnMotionFolder::Write(motionFolder, kelo::QuarnSerializer::kDefaultName, *stored))
            throw std::runtime_error("cannot store the benchmark motion");
        kelo::RegisterScreens(world);
        world.LoadScreen("Control");
        runner.RunFrames(2, 1.0 / 60);
        motion = world.FindComponents<kelo::MotionController>().at(0);
        editor = world.FindComponents<kelo::EventTimelineController>().at(0);
        serializer = world.FindComponents<kelo::QuarnSerializer>().at(0);
        if (editor->EventTimeline()->SceneCount() != scenes)
            throw std::runtime_error("the stored motion was not loaded");
    }
    ~RecordingScreen() { world.Shutdown(); }

    testing_support::TempDir data;
    engine::DataPaths paths {data.Path()};
    engine::World world;
    engine::FrameRunner runner {world};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
    PictureStandIn pictures;
    engine::Connection installed = world.Systems().render.Install(pictures);
    kelo::MotionController* motion = nullptr;
    kelo::EventTimelineController* editor = nullptr;
    kelo::QuarnSerializer* serializer = nullptr;
};

void AddSceneToAMotionOf(benchmark::State& state)
{
    const int scenes = static_cast<int>(state.range(0));
    RecordingScreen screen(scenes);
    for (auto _ : state) {
        screen.motion->AddScene();
        screen.runner.Step(1.0 / 60);
        state.PauseTiming();
        if (screen.editor->EventTimeline()->SceneCount() != scenes + 1 || !screen.serializer->LastSaveResult())
            state.SkipWithError("the scene was not added and saved");
        // Back to N scenes for the next press.
        screen.editor->Undo();
        screen.runner.Step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(AddSceneToAMotionOf)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// Undo after an add: the strip goes back to the step before (the added card removed) and is
// saved.
void UndoAnAddToAMotionOf(benchmark::State& state)
{
    const int scenes = static_cast<int>(state.range(0));
    RecordingScreen screen(scenes);
    for (auto _ : state) {
        state.PauseTiming();
        screen.motion->AddScene();
        screen.runner.Step(1.0 / 60);
        state.ResumeTiming();
        screen.editor->Undo();
        screen.runner.Step(1.0 / 60);
        if (screen.editor->EventTimeline()->SceneCount() != scenes)
            state.SkipWithError("the add was not undone");
    }
}
BENCHMARK(UndoAnAddToAMotionOf)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The same screen's frame with nothing pressed, to tell the press's share from the frame's.
void IdleFrameWithAMotionOf(benchmark::State& state)
{
    RecordingScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state)
        screen.runner.Step(1.0 / 60);
}
BENCHMARK(IdleFrameWithAMotionOf)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

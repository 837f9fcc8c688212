// The post-processing pass alone at the app's window size, GPU work finished every frame so the
// time is the pass's own. Needs a display (run it under Xvfb for the software renderer).
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/FrameBuffer.h"
#include "Engine/Render/PostProcessPass.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void PostProcessPassFrame(benchmark::State& state)
{
    if (!engine::Window::DisplayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    auto window = engine::Window::Open({.width = kWidth, .height = kHeight, .visible = false});
    {
        engine::FrameBuffer source(kWidth, kHeight, 1, engine::FrameBuffer::Depth::Without);
        auto target = engine::FrameBuffer::Window(kWidth, kHeight);
        source.BindForDrawing();
        glClearColor(0.3f, 0.5f, 0.7f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        engine::PostProcessPass pass;
        engine::PostProcessVolume::Settings settings;
        settings.blur = static_cast<float>(state.range(0)) / 100;
        for (auto _ : state) {
            pass.Apply(source, *target, settings);
            glFinish();
        }
    }
    window.reset();
}
// Fully blurred (behind the menus) and half mixed with the sharp picture.
BENCHMARK(PostProcessPassFrame)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#include "App/DemoScreen.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/ScreenMetrics.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/BLE/BluetoothBackend.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace {

struct RunOptions {
    int width = 1280;
    int height = 800;
    double frameTime = 0; // 0: each frame lasts as long as it really took
    int frames = -1; // -1: until the window closes
    int headlessFrames = 120;
    int msaa = 4;
    std::string screenshot;
};

// "WxH" with both sides positive.
std::string ParseSize(const std::string& text, RunOptions& options)
{
    int width = 0, height = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 || height < 1)
        return "expected WIDTHxHEIGHT, e.g. 1280x800";
    options.width = width;
    options.height = height;
    return "";
}

void Screenshot(const engine::Renderer& renderer, const std::string& path)
{
    const engine::IoResult saved = renderer.ReadScreen().SaveImageFile(path);
    if (saved)
        engine::Log::Info("kelo-app: screenshot saved to " + path);
    else
        engine::Log::Error("kelo-app: screenshot not saved: " + saved.message);
}

int RunHeadless(engine::FrameRunner& runner, const RunOptions& options)
{
    const int frames = options.frames >= 0 ? options.frames : options.headlessFrames;
    engine::Log::Info("kelo-app: running the engine headless for " + std::to_string(frames) + " frames");
    if (!options.screenshot.empty())
        engine::Log::Warning("kelo-app: no screenshot without a window");
    runner.RunFrames(frames, options.frameTime > 0 ? options.frameTime : 1.0 / 60.0);
    engine::Log::Info("kelo-app: headless run finished");
    return 0;
}

// Steps frames until the window closes or the asked number has run.
int Loop(engine::World& world, engine::FrameRunner& runner, const RunOptions& options, const bool& running)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int frame = 0;
    for (; running && (options.frames < 0 || frame < options.frames); ++frame) {
        const auto now = Clock::now();
        const double measured = std::chrono::duration<double>(now - last).count();
        last = now;
        runner.Step(options.frameTime > 0 ? options.frameTime : (frame == 0 ? 1.0 / 60.0 : measured));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    engine::Log::Info("kelo-app: " + std::to_string(frame) + " frames in " + std::to_string(seconds) + " s ("
        + std::to_string(frame / std::max(seconds, 1e-9)) + " frames/s)");
    world.Shutdown();
    return 0;
}

// Null, with the reason logged, when the GPU cannot build the renderer's shaders or buffers.
std::unique_ptr<engine::Renderer> MakeRenderer(const RunOptions& options)
{
    try {
        return std::make_unique<engine::Renderer>(engine::RendererOptions {.screenSamples = options.msaa});
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("kelo-app: cannot render: ") + error.what());
        return nullptr;
    }
}

int RunWindowed(engine::World& world, engine::FrameRunner& runner, const RunOptions& options)
{
    auto window = engine::Window::Open({.width = options.width, .height = options.height});
    std::unique_ptr<engine::Renderer> made = window ? MakeRenderer(options) : nullptr;
    if (!made)
        return RunHeadless(runner, options);
    engine::Renderer& renderer = *made;
    engine::EventPump pump(*window);
    bool running = true;
    const auto toggle = pump.OnToggleDeveloperOverlay().Subscribe([&] { renderer.ToggleDeveloperOverlay(); });
    const auto events = world.PlatformEventsPhase().Subscribe([&] {
        engine::EventSystem* eventSystem = engine::EventSystem::Current(world);
        running = pump.Poll(eventSystem ? &eventSystem->Input() : nullptr);
        engine::ScreenMetrics::Apply(world, window->DrawableSize());
    });
    const auto render = world.RenderPhase().Subscribe([&] {
        renderer.RenderFrame(world, window->DrawableSize());
        window->SwapBuffers();
    });
    const int status = Loop(world, runner, options, running);
    if (!options.screenshot.empty())
        Screenshot(renderer, options.screenshot);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli {"KELO Companion: find, drive, record and play back the KELO robot"};
    RunOptions options;
    cli.add_option_function<std::string>(
        "--size",
        [&](const std::string& text) {
            if (const std::string error = ParseSize(text, options); !error.empty())
                throw CLI::ValidationError("--size", error);
        },
        "window size in pixels, WIDTHxHEIGHT (default 1280x800)");
    cli.add_option("--frame-time", options.frameTime, "fixed seconds per frame, for repeatable runs")
        ->check(CLI::PositiveNumber);
    std::optional<std::string> dataDir;
    cli.add_option("--data-dir", dataDir, "folder for motions, pictures and settings (default: XDG folders)");
    cli.add_option("--frames", options.frames, "render this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "save the last frame as a PNG when quitting");
    cli.add_option("--msaa", options.msaa, "samples per pixel of the window's picture (1 is much faster in software)")
        ->check(CLI::IsMember({1, 2, 4, 8}));
    cli.add_option("--headless-frames", options.headlessFrames, "frames to run when there is no display")
        ->check(CLI::NonNegativeNumber);
    kelo::BluetoothBackend::Options bluetooth;
    cli.add_option("--ble", bluetooth.choice, "Bluetooth backend: auto (BlueZ when there is an adapter), bluez or sim")
        ->check(CLI::IsMember(kelo::BluetoothBackend::kChoices));
    cli.add_option("--sim-log", bluetooth.simLog, "append every packet a simulated robot receives to this file");
    CLI11_PARSE(cli, argc, argv);

    engine::DataPaths::Configure(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);
    engine::World world;
    engine::FrameRunner runner(world);
    kelo::BluetoothBackend backend(world, bluetooth);
    kelo::DemoScreen::Register(world);
    world.LoadScreen(kelo::DemoScreen::kName);
    if (!engine::Window::DisplayAvailable()) {
        engine::Log::Info("kelo-app: no display found, running without a window");
        return RunHeadless(runner, options);
    }
    return RunWindowed(world, runner, options);
}

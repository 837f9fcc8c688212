#include "App/Platform/AppWindow.h"

#include "App/Scripting/ScriptRunner.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/InstanceChannel.h"
#include "Engine/Core/LeaveGuard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/EventPump.h"
#include "Engine/Platform/ScreenMetrics.h"
#include "Engine/Platform/SdlClipboard.h"
#include "Engine/Platform/Window.h"
#include "Engine/Platform/WindowLoopHost.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

// Set by SIGTERM and SIGINT: the loop ends as after a close, with its frame line.
volatile std::sig_atomic_t stopSignal = 0;

void RequestStop(int)
{
    stopSignal = 1;
}

bool StopRequested()
{
    return stopSignal != 0;
}

// The effect on a camera whatever a screen switched: what the developer flag asks for.
void ForcePostProcessing(engine::GameObject& camera)
{
    auto* volume = camera.GetComponent<engine::PostProcessVolume>();
    if (volume == nullptr)
        volume = &camera.AddComponent<engine::PostProcessVolume>();
    auto* layer = camera.GetComponent<engine::PostProcessLayer>();
    if (layer == nullptr)
        layer = &camera.AddComponent<engine::PostProcessLayer>();
    volume->SetEnabled(true);
    layer->SetEnabled(true);
}

} // namespace

std::unique_ptr<AppWindow> AppWindow::Open(const RunOptions& options)
{
    auto window = engine::Window::Open({.width = options.width, .height = options.height, .vsync = options.vsync});
    if (!window)
        return nullptr;
    try {
        auto renderer = std::make_unique<engine::Renderer>(engine::RendererOptions {.screenSamples = options.msaa});
        return std::unique_ptr<AppWindow>(new AppWindow(options, std::move(window), std::move(renderer)));
    } catch (const std::exception& error) {
        // A GPU that cannot build the renderer's shaders or buffers.
        engine::Log::Error(std::string("kelo-app: cannot render: ") + error.what());
        return nullptr;
    }
}

AppWindow::AppWindow(
    const RunOptions& options, std::unique_ptr<engine::Window> window, std::unique_ptr<engine::Renderer> renderer)
    : _options(options)
    , _window(std::move(window))
    , _renderer(std::move(renderer))
    , _timings(options.started)
{
    // Held until the process exits (closing the window would otherwise unload them): the
    // display and the GL library with its driver stay loaded to the end, so a leak checker
    // still finds what the driver's threads keep.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_LoadLibrary(nullptr);
}

AppWindow::~AppWindow() = default;

int AppWindow::Run(engine::World& world, engine::FrameRunner& runner, const std::vector<ScriptCommand>* script)
{
    engine::EventPump pump(*_window);
    _world = &world;
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    bool running = true;
    std::optional<ScriptRunner> player;
    if (script)
        player.emplace(
            world, *this, *script, _options.frameTime > 0 ? std::optional<double>(_options.frameTime) : std::nullopt);
    const auto toggle = pump.OnToggleDeveloperOverlay().Subscribe([this] { _renderer->ToggleDeveloperOverlay(); });
    const auto events = world.InputPhase().Subscribe([&] {
        // The script first: the keys it presses reach the pump like the keyboard's.
        if (player)
            player->Advance();
        engine::EventSystem* eventSystem = engine::EventSystem::Current(world);
        // The screen may keep unsaved work: it asks before the window closes.
        if (!pump.Poll(eventSystem ? &eventSystem->Input() : nullptr))
            engine::LeaveGuard::Leave(world, [&running] { running = false; });
        engine::ScreenMetrics::Apply(world, _window->DrawableSize());
    });
    const auto render = world.RenderPhase().Subscribe([&] { Render(world); });
    // A later start on this data folder wants this window instead of its own.
    engine::Connection raise;
    if (engine::InstanceChannel* channel = world.Systems().instances.Get())
        raise = channel->OnHandOver().Subscribe([this](const engine::HandOverMessage&) {
            _window->Raise();
            engine::Log::Info("kelo-app: the window was raised for a later start");
        });
    // Pictures taken during the frame (thumbnails) render through the window's renderer.
    const engine::Connection renderSystem = world.Systems().render.Install(*_renderer);
    engine::SdlClipboard clipboard;
    const engine::Connection clipboardSystem = world.Systems().clipboard.Install(clipboard);
    const auto going = [&] {
        const bool scripted = !player || player->GetState() == ScriptRunner::State::Running;
        return running && scripted && (_options.frames < 0 || _timings.Frames() < _options.frames) && !StopRequested();
    };
    if (_options.DrawsEveryFrame())
        RunEveryFrame(runner, going);
    else
        RunOnDemand(world, runner, going);
    engine::Log::Info(_timings.Summary());
    if (!_options.screenshot.empty())
        if (const engine::IoResult saved = Screenshot(_options.screenshot); !saved)
            engine::Log::Error("kelo-app: screenshot not saved: " + saved.message);
    _world = nullptr;
    if (player && player->GetState() == ScriptRunner::State::Failed) {
        engine::Log::Error("kelo-app: script " + _options.script + " " + player->Failure());
        return 1;
    }
    return 0;
}

void AppWindow::RunEveryFrame(engine::FrameRunner& runner, const std::function<bool()>& going)
{
    auto last = FrameTimings::Clock::now();
    while (going()) {
        _timings.BeginFrame();
        runner.Step(FrameSeconds(last));
        _timings.EndFrame();
    }
}

void AppWindow::RunOnDemand(engine::World& world, engine::FrameRunner& runner, const std::function<bool()>& going)
{
    engine::WindowLoopHost host(*_window);
    const engine::FramePacing pacing = Pacing();
    engine::FrameLoop loop(world, runner, host, pacing);
    const double stopAt = _options.quitAfter > 0 ? host.Now() + _options.quitAfter : 0;
    while (going() && (stopAt == 0 || host.Now() < stopAt)) {
        _timings.BeginFrame();
        if (loop.Turn())
            _timings.EndFrame();
    }
}

engine::FramePacing AppWindow::Pacing() const
{
    engine::FramePacing pacing;
    if (!_options.vsync) {
        pacing.maxFps = _options.maxFps;
        pacing.unfocusedFps = 0;
        engine::Log::Info(_options.maxFps > 0 ? "kelo-app: frames on demand, no vsync, at most "
                    + std::to_string(static_cast<int>(_options.maxFps)) + " a second"
                                              : std::string("kelo-app: frames on demand, no vsync and no cap"));
        return pacing;
    }
    // Where vsync holds the pace, a cap of our own would only make frames miss the refresh.
    pacing.maxFps = _options.maxFps > 0 ? _options.maxFps : (_window->VsyncPaces() ? 0 : 60);
    engine::Log::Info(_window->VsyncPaces()
            ? "kelo-app: frames on demand, paced by vsync at " + std::to_string(_window->RefreshRate()) + " Hz"
            : "kelo-app: frames on demand, no vsync, at most " + std::to_string(static_cast<int>(pacing.maxFps))
                + " a second");
    return pacing;
}

void AppWindow::Render(engine::World& world)
{
    if (_options.postProcessing)
        for (engine::Camera* camera : world.LiveComponents<engine::Camera>())
            ForcePostProcessing(camera->GetGameObject());
    // The inspector shows live figures: it is redrawn for as long as it is open.
    if (_renderer->DeveloperOverlayVisible())
        world.Frames().RequestFrame();
    _timings.BeginRender();
    _renderer->RenderFrame(world, _window->DrawableSize());
    _window->SwapBuffers();
    _timings.EndRender();
}

// The fixed frame time when one is set, else how long the last frame really took.
double AppWindow::FrameSeconds(FrameTimings::Clock::time_point& last) const
{
    const auto now = FrameTimings::Clock::now();
    const double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    if (_options.frameTime > 0)
        return _options.frameTime;
    return _timings.Frames() == 0 ? 1.0 / 60.0 : measured;
}

engine::Vec2 AppWindow::FromWindow(engine::Vec2 windowPoint) const
{
    const engine::Vec2 scale = _window->PixelScale();
    return {windowPoint.x * scale.x, static_cast<float>(_window->DrawableSize().y) - windowPoint.y * scale.y};
}

namespace {

// SDL's key names, and "Enter" for the key SDL calls "Return".
SDL_Keycode KeyNamed(const std::string& name)
{
    return SDL_GetKeyFromName(name == "Enter" ? "Return" : name.c_str());
}

// "Ctrl+Shift+Z" (modifier names in any case): the modifiers held, in order, around the last
// key. A name that is only a key ("+" among them) has no modifiers.
struct Chord {
    struct Modifier {
        SDL_Keycode key;
        Uint16 state; // its bit in a key event's modifier state
    };
    std::vector<Modifier> held;
    SDL_Keycode key = SDLK_UNKNOWN;
};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

Chord ChordNamed(const std::string& name)
{
    Chord chord;
    std::string rest = name;
    for (;;) {
        const std::size_t plus = rest.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size())
            break;
        const std::string modifier = Lowered(rest.substr(0, plus));
        if (modifier == "ctrl")
            chord.held.push_back({SDLK_LCTRL, KMOD_LCTRL});
        else if (modifier == "shift")
            chord.held.push_back({SDLK_LSHIFT, KMOD_LSHIFT});
        else
            return {};
        rest = rest.substr(plus + 1);
    }
    chord.key = KeyNamed(rest);
    return chord;
}

} // namespace

bool AppWindow::KnowsKey(const std::string& name) const
{
    return ChordNamed(name).key != SDLK_UNKNOWN;
}

void AppWindow::PressKey(const std::string& name)
{
    const Chord chord = ChordNamed(name);
    // Every event carries the modifiers held at its moment, as a keyboard's would.
    Uint16 held = KMOD_NONE;
    const auto push = [this, &held](SDL_Keycode key, bool down) {
        SDL_Event event {};
        event.key.windowID = SDL_GetWindowID(_window->Handle());
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = held;
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    };
    for (const Chord::Modifier& modifier : chord.held) {
        push(modifier.key, true);
        held |= modifier.state;
    }
    push(chord.key, true);
    push(chord.key, false);
    for (auto modifier = chord.held.rbegin(); modifier != chord.held.rend(); ++modifier) {
        held &= ~modifier->state;
        push(modifier->key, false);
    }
}

void AppWindow::RequestClose()
{
    SDL_Event event {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void AppWindow::TypeText(const std::string& text)
{
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        SDL_Event event {};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(_window->Handle());
        text.copy(event.text.text, std::min(end - start, sizeof(event.text.text) - 1), start);
        SDL_PushEvent(&event);
        start = end;
    }
}

engine::IoResult AppWindow::Screenshot(const std::string& path)
{
    if (_timings.Frames() == 0 || !_world)
        return engine::IoResult::Failure("no frame drawn yet");
    // The shown frame left the back buffer when it was swapped. Nothing has changed since it
    // was drawn (a script acts before the frame's logic, the last screenshot after the loop),
    // so drawing the world again gives the same picture; it is not swapped in.
    _renderer->RenderFrame(*_world, _window->DrawableSize());
    engine::IoResult saved = _renderer->ReadScreen().SaveImageFile(path);
    if (saved)
        engine::Log::Info("kelo-app: screenshot saved to " + path);
    return saved;
}

} // namespace kelo

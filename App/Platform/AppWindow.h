#pragma once

#include "App/Platform/FrameTimings.h"
#include "App/Platform/RunOptions.h"
#include "App/Scripting/IScriptHost.h"
#include "App/Scripting/ScriptCommand.h"

#include "Engine/Core/FramePacing.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class FrameRunner;
class Renderer;
class Window;
class World;
} // namespace engine

namespace kelo {

// The app's window with its renderer: runs the frame loop, feeds platform input (and an
// input script, when given) to the UI, and draws each frame.
class AppWindow : public IScriptHost {
public:
    // Null, with the reason logged, when no window or renderer can be made.
    static std::unique_ptr<AppWindow> Open(const RunOptions& options);
    ~AppWindow() override;

    // Steps frames until the window closes, the asked frames ran or the script ended; the
    // process's exit status.
    int Run(engine::World& world, engine::FrameRunner& runner, const std::vector<ScriptCommand>* script);

    engine::Vec2 FromWindow(engine::Vec2 windowPoint) const override;
    engine::IoResult Screenshot(const std::string& path) override;
    bool KnowsKey(const std::string& name) const override;
    void PressKey(const std::string& name) override;
    void RequestClose() override;
    void TypeText(const std::string& text) override;

private:
    AppWindow(
        const RunOptions& options, std::unique_ptr<engine::Window> window, std::unique_ptr<engine::Renderer> renderer);
    void RunEveryFrame(engine::FrameRunner& runner, const std::function<bool()>& going);
    void RunOnDemand(engine::World& world, engine::FrameRunner& runner, const std::function<bool()>& going);
    engine::FramePacing Pacing() const;
    void Render(engine::World& world);
    double FrameSeconds(FrameTimings::Clock::time_point& last) const;

    RunOptions _options;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    FrameTimings _timings;
    engine::World* _world = nullptr; // while Run goes on
};

} // namespace kelo

#pragma once

#include "App/Scripting/ScriptCommand.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputQueue;
class World;
} // namespace engine

namespace kelo {

class IScriptHost;

// Plays an input script into a world, a frame at a time. Input commands and taps take frames
// of their own; expectations and screenshots run at once. A script that runs out quits.
class ScriptRunner {
public:
    enum class State { Running, Quit, Failed };

    // With a fixed frame time, waits count whole frames (SECONDS / frameTime); else game time.
    // A key the host does not know fails the script before it starts.
    ScriptRunner(
        engine::World& world, IScriptHost& host, std::vector<ScriptCommand> commands, std::optional<double> frameTime);

    // This frame's share of the script; call once a frame before the platform's events are
    // taken (a key goes through the platform) and the UI dispatches them.
    State Advance();
    State GetState() const { return _state; }
    // "line N: reason" once failed.
    const std::string& Failure() const { return _failure; }

private:
    // Work that spans frames: called once each later frame, true while still busy.
    using Ongoing = std::function<bool()>;

    void Execute(const ScriptCommand& command);
    void Fail(const ScriptCommand& command, const std::string& reason);
    engine::InputQueue* Input(const ScriptCommand& command);
    bool UiCentre(const ScriptCommand& command, const std::string& name, engine::Vec2& centre);
    void WaitFrames(int frames);
    void WaitSeconds(double seconds);
    void Pointer(const ScriptCommand& command);
    void Tap(const ScriptCommand& command);
    void Drag(const ScriptCommand& command);
    void DragTo(const ScriptCommand& command);
    void Glide(engine::InputQueue& input, engine::Vec2 from, engine::Vec2 to, double seconds);
    void ExpectText(const ScriptCommand& command);
    void ExpectActive(const ScriptCommand& command);
    void ExpectValue(const ScriptCommand& command);
    void DropLink(const ScriptCommand& command);

    engine::World& _world;
    IScriptHost& _host;
    std::vector<ScriptCommand> _commands;
    std::optional<double> _frameTime;
    std::size_t _next = 0;
    Ongoing _ongoing;
    bool _held = false;
    engine::Vec2 _pointer {0, 0};
    State _state = State::Running;
    std::string _failure;
};

} // namespace kelo

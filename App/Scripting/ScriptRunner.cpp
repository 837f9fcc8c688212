/*
 * Plays the commands into the world, driven by one Advance call a frame. Advance runs commands one
 * after another until one leaves work in `_ongoing`, a closure that is then polled once a frame
 * until it returns false. Pointer, tap and drag commands put events into the current event
 * system's input queue, while key and type go through the host. Expectations look their object up
 * and compare it on the spot. A command that cannot be carried out, or an expectation that is not
 * met, goes to Fail, which stops the script for good.
 */
#include "App/Scripting/ScriptRunner.h"

#include "App/Scripting/IScriptHost.h"
#include "App/Scripting/ObjectPath.h"
#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

#include <algorithm>
#include <cmath>

namespace kelo {

using Kind = ScriptCommand::Kind;

ScriptRunner::ScriptRunner(
    engine::World& world, IScriptHost& host, std::vector<ScriptCommand> commands, std::optional<double> frameTime)
    : _world(world)
    , _host(host)
    , _commands(std::move(commands))
    , _frameTime(frameTime)
{
    // Checked for the whole script up front, so a misspelt key near the end fails before any input
    // has been played. The first Advance then returns Failed without running a command.
    for (const ScriptCommand& command : _commands)
        if (command.kind == Kind::Key && !_host.KnowsKey(command.target)) {
            Fail(command, "unknown key " + command.target);
            break;
        }
}

ScriptRunner::State ScriptRunner::Advance()
{
    // Quit and Failed are final: later calls only repeat them.
    if (_state != State::Running)
        return _state;
    if (_ongoing && _ongoing())
        return _state;
    // Finished work is cleared here and not by the closure itself, since assigning `_ongoing` from
    // inside would destroy the closure while it runs.
    _ongoing = nullptr;
    // Commands that leave no work behind, such as expectations, share this frame; the loop stops
    // at the first one that sets `_ongoing`, fails or quits.
    while (_state == State::Running && !_ongoing && _next < _commands.size())
        Execute(_commands[_next++]);
    // A script ending in a tap does not quit here until the tap's release has been sent and its
    // closure is done.
    if (_state == State::Running && !_ongoing && _next == _commands.size())
        _state = State::Quit;
    return _state;
}

void ScriptRunner::Execute(const ScriptCommand& command)
{
    switch (command.kind) {
    case Kind::Wait:
        return WaitSeconds(command.seconds);
    case Kind::Frames:
        return WaitFrames(command.frames);
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Wheel:
        return Pointer(command);
    case Kind::Key:
        // The frame's wait lets the key be dispatched before the next command looks at its effect.
        // The same holds for typed text, a dropped file and a close request.
        _host.PressKey(command.target);
        return WaitFrames(1);
    case Kind::Type:
        _host.TypeText(command.text);
        return WaitFrames(1);
    case Kind::Tap:
        return Tap(command);
    case Kind::Drag:
        return Drag(command);
    case Kind::DragTo:
        return DragTo(command);
    case Kind::Screenshot:
        if (const engine::IoResult saved = _host.Screenshot(command.target); !saved)
            Fail(command, "screenshot not saved: " + saved.message);
        return;
    case Kind::ExpectText:
        return ExpectText(command);
    case Kind::ExpectActive:
        return ExpectActive(command);
    case Kind::ExpectValue:
        return ExpectValue(command);
    case Kind::DropLink:
        return DropLink(command);
    case Kind::Drop:
        if (engine::InputQueue* queue = Input(command)) {
            queue->FileDropped(command.target);
            WaitFrames(1);
        }
        return;
    case Kind::CloseWindow:
        // As the window's close button: the screen may ask first, and the script goes on.
        _host.RequestClose();
        return WaitFrames(1);
    case Kind::Quit:
        _state = State::Quit;
        return;
    }
}

// Changing the state ends the loop in Advance, and the message carries the script's own line
// number. Callers must return right after it, or they could set `_ongoing` again.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason)
{
    _state = State::Failed;
    _failure = "line " + std::to_string(command.line) + ": " + reason;
    _ongoing = nullptr;
}

void ScriptRunner::DropLink(const ScriptCommand& command)
{
    // The cast is null when the world's Bluetooth central is not the simulated one, and links can
    // be dropped on that one only.
    auto* simulated = dynamic_cast<engine::SimulatedCentral*>(&engine::Bluetooth::Central(_world));
    if (!simulated)
        return Fail(command, "drop-link needs the simulated robots (--ble sim)");
    if (simulated->DropConnectedLinks() == 0)
        return Fail(command, "drop-link: no robot is connected");
    // The link hears of it at the next pump, as of a robot gone out of range.
    WaitFrames(1);
}

// Null means the command has already failed, so callers just return.
engine::InputQueue* ScriptRunner::Input(const ScriptCommand& command)
{
    engine::EventSystem* events = engine::EventSystem::Current(_world);
    if (!events)
        Fail(command, "the screen takes no input (no event system)");
    return events ? &events->Input() : nullptr;
}

// Finds where to press for an object. On false the command has already failed and `centre` is
// untouched. The result is in the same pixels that FromWindow returns, as both go to the input
// queue.
bool ScriptRunner::UiCentre(const ScriptCommand& command, const std::string& name, engine::Vec2& centre)
{
    engine::GameObject* object = ObjectPath::Resolve(_world, name, ObjectPath::Include::ActiveOnly);
    if (!object) {
        Fail(command, "no active object named " + name);
        return false;
    }
    const auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) {
        Fail(command, name + " is not on a canvas");
        return false;
    }
    centre = rect->ScreenRect().Center();
    return true;
}

// The next command runs `frames` Advance calls after this one: for 3, `left` starts at 2, two
// calls return true and the third returns false and goes straight on. With 0 no work is left, and
// the next command runs in the same frame.
void ScriptRunner::WaitFrames(int frames)
{
    // The frame now starting counts as the first.
    if (frames > 0)
        _ongoing = [left = frames - 1]() mutable { return left-- > 0; };
}

void ScriptRunner::WaitSeconds(double seconds)
{
    // With a frame time of 0.02, `wait 0.5` is 25 frames. A wait that rounds to 0 takes no frame
    // at all.
    if (_frameTime)
        return WaitFrames(static_cast<int>(std::lround(seconds / *_frameTime)));
    // Here even `wait 0` lasts until the next Advance, because a closure is set.
    const double until = _world.GetTime().GameTime() + seconds;
    _ongoing = [this, until] { return _world.GetTime().GameTime() < until; };
}

// press, move, release and wheel: one event, then the next command a frame later.
void ScriptRunner::Pointer(const ScriptCommand& command)
{
    engine::InputQueue* input = Input(command);
    if (!input)
        return;
    if (command.kind == Kind::Wheel) {
        // At the pointer: where the last press or move left it.
        input->MouseMove(_pointer);
        input->Wheel(command.point);
    } else if (command.kind == Kind::Release) {
        // `_held` follows press and release only, to refuse a release without its press or a
        // second press. Taps and drags send their own pairs and change neither `_held` nor
        // `_pointer`.
        if (!_held)
            return Fail(command, "release without a press");
        input->MouseUp(_pointer);
        _held = false;
    } else {
        if (command.kind == Kind::Press && _held)
            return Fail(command, "press while the button is already held");
        _pointer = _host.FromWindow(command.point);
        if (command.kind == Kind::Press)
            input->MouseDown(_pointer);
        else
            input->MouseMove(_pointer);
        _held = _held || command.kind == Kind::Press;
    }
    WaitFrames(1);
}

// Press in this frame, release in the next; the next command comes a frame after the release.
// A modifier goes down before the press and up after the release, as a user holds it.
void ScriptRunner::Tap(const ScriptCommand& command)
{
    engine::Vec2 centre;
    // The object is resolved first, and the queue is asked for only if that worked, so one command
    // reports one failure.
    engine::InputQueue* input = UiCentre(command, command.target, centre) ? Input(command) : nullptr;
    if (!input)
        return;
    const engine::KeyModifiers held = command.modifiers;
    const auto modifierKeys = [held](const auto& each) {
        if (held.control)
            each(engine::Key::Control);
        if (held.shift)
            each(engine::Key::Shift);
    };
    modifierKeys([&](engine::Key key) { input->KeyDown(key, held); });
    input->MouseMove(centre);
    input->MouseDown(centre);
    // The first call releases and returns true to give the release a frame of its own; the second
    // returns false. The event system is looked up again because the press may have changed which
    // one is current, or left none.
    _ongoing = [this, centre, held, modifierKeys, released = false]() mutable {
        if (released)
            return false;
        if (engine::EventSystem* events = engine::EventSystem::Current(_world)) {
            events->Input().MouseUp(centre);
            modifierKeys([&](engine::Key key) { events->Input().KeyUp(key, held); });
        }
        released = true;
        return true;
    };
}

// The offset is in window pixels, y down.
void ScriptRunner::Drag(const ScriptCommand& command)
{
    engine::Vec2 from;
    engine::InputQueue* input = UiCentre(command, command.target, from) ? Input(command) : nullptr;
    if (!input)
        return;
    // FromWindow maps positions, so subtracting the mapped origin leaves just the scale and the
    // flip of y. In a drawable 800 high at one pixel per window pixel, (0, -50) maps to (0, 850)
    // and the origin to (0, 800): a move of 50 up.
    const engine::Vec2 delta = _host.FromWindow(command.point) - _host.FromWindow({0, 0});
    Glide(*input, from, from + delta, command.seconds);
}

// Both centres are taken at the press, so the end stays put if the layout shifts during the drag.
void ScriptRunner::DragTo(const ScriptCommand& command)
{
    engine::Vec2 from;
    engine::Vec2 to;
    engine::InputQueue* input = UiCentre(command, command.target, from) && UiCentre(command, command.destination, to)
        ? Input(command)
        : nullptr;
    if (!input)
        return;
    const engine::Vec2 offset = _host.FromWindow(command.point) - _host.FromWindow({0, 0});
    Glide(*input, from, to + offset, command.seconds);
}

// Presses at `from` now, moves a frame at a time along the line until the time is up, and
// releases at `to` a frame after arriving there, as a finger rests before lifting: widgets that
// add up each frame's movement see the last one too.
void ScriptRunner::Glide(engine::InputQueue& input, engine::Vec2 from, engine::Vec2 to, double seconds)
{
    input.MouseMove(from);
    input.MouseDown(from);
    const double start = _world.GetTime().GameTime();
    // Press, moves and release fall in separate frames. With 0 seconds, the next frame moves to
    // `to`, the one after releases, and the third goes on to the next command. If the event system
    // disappears, the drag ends without a release.
    _ongoing = [this, from, to, start, seconds, arrived = false, released = false]() mutable {
        engine::EventSystem* events = engine::EventSystem::Current(_world);
        if (released || !events)
            return false;
        if (arrived) {
            events->Input().MouseUp(to);
            released = true;
            return true;
        }
        const double elapsed = _world.GetTime().GameTime() - start;
        // After 0.125 of 0.5 seconds the pointer is a quarter of the way along. A long frame
        // cannot overshoot, as the share is capped at 1, and zero seconds avoids the division.
        const float progress = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
        // The end is sent as `to` itself, so rounding in the interpolation cannot leave the
        // pointer slightly off.
        events->Input().MouseMove(progress >= 1 ? to : from + (to - from) * progress);
        arrived = progress >= 1;
        return true;
    };
}

void ScriptRunner::ExpectText(const ScriptCommand& command)
{
    engine::GameObject* object = ObjectPath::Resolve(_world, command.target, ObjectPath::Include::ActiveOnly);
    if (!object)
        return Fail(command, "no active object named " + command.target);
    const auto* label = object->GetComponent<engine::Text>();
    if (!label)
        return Fail(command, command.target + " has no text label");
    // Part of the label is enough, with case counting; expect-value, by contrast, compares the
    // whole value.
    if (label->GetText().find(command.text) == std::string::npos)
        Fail(command, command.target + " shows \"" + label->GetText() + "\", not \"" + command.text + "\"");
}

void ScriptRunner::ExpectActive(const ScriptCommand& command)
{
    // The second lookup, which takes in inactive objects, tells a hidden object from a missing
    // one. A misspelt name therefore fails even when `false` is expected.
    const bool active = ObjectPath::Resolve(_world, command.target, ObjectPath::Include::ActiveOnly) != nullptr;
    if (!active && !ObjectPath::Resolve(_world, command.target, ObjectPath::Include::Inactive))
        return Fail(command, "no object named " + command.target);
    if (active != command.active)
        Fail(command, command.target + " is " + (active ? "active" : "inactive"));
}

// A toggle's state as "on" or "off", or the option a dropdown shows.
void ScriptRunner::ExpectValue(const ScriptCommand& command)
{
    engine::GameObject* object = ObjectPath::Resolve(_world, command.target, ObjectPath::Include::ActiveOnly);
    if (!object)
        return Fail(command, "no active object named " + command.target);
    std::string value;
    if (const auto* toggle = object->GetComponent<engine::Toggle>()) {
        value = toggle->IsOn() ? "on" : "off";
    } else if (const auto* dropdown = object->GetComponent<engine::Dropdown>()) {
        const auto& options = dropdown->Options();
        // A negative value becomes a huge index, so this one comparison covers both ends of the
        // range and yields an empty string.
        const auto shown = static_cast<std::size_t>(dropdown->Value());
        value = shown < options.size() ? options[shown] : "";
    } else {
        return Fail(command, command.target + " is neither a toggle nor a dropdown");
    }
    if (value != command.text)
        Fail(command, command.target + " is \"" + value + "\", not \"" + command.text + "\"");
}

} // namespace kelo

#include "Engine/Core/FrameRunner.h"

#include "Engine/Core/Guarded.h"
#include "Engine/Core/IAudioSystem.h"
#include "Engine/Core/IBluetoothSystem.h"
#include "Engine/Core/IPhysicsSystem.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Accumulated time within this much of a step still makes the step (summed rounding).
constexpr double kStepTolerance = 1e-9;
} // namespace

void FrameRunner::Step(double frameSeconds, bool draw)
{
    AdvanceClock(frameSeconds);
    _world._frames.FrameBegan();
    _world._inFrame = true;
    // Every phase guards its own callbacks (events guard each handler), so nothing thrown
    // here leaves the world marked in-frame.
    PumpAll();
    _world._input.Raise();
    _world._uiDispatch.Raise();
    _world.StartPhase();
    RunFixedSteps();
    _world.UpdatePhase();
    _world.RoutinePhase();
    UpdateAudio();
    _world.EndOfFrameWork();
    _world._inFrame = false;
    _world.EndFrame();
    if (draw)
        _world._render.Raise();
}

bool FrameRunner::PumpAll()
{
    bool delivered = false;
    const auto pump = [&](const char* what, IPumpedConnection& connection) {
        RunGuarded(what, [&] { delivered |= connection.Pump(); });
    };
    if (IBluetoothSystem* bluetooth = _world._systems.bluetooth.Get())
        pump("Bluetooth pump", *bluetooth);
    // A copy: a handler may stop listening to a connection.
    for (IPumpedConnection* connection : std::vector(_world._frames.Connections()))
        pump("connection pump", *connection);
    return delivered;
}

bool FrameRunner::PumpConnections()
{
    // Marked in-frame, so that what a report destroys or loads waits for the frame it asks for.
    const bool inFrame = std::exchange(_world._inFrame, true);
    const bool delivered = PumpAll();
    _world._inFrame = inFrame;
    if (delivered)
        _world._frames.RequestFrame();
    return delivered;
}

std::optional<double> FrameRunner::NextRoutineTime() const
{
    const Time& time = _world._time;
    const std::optional<double> due = _world._routines.NextDue();
    if (!due || time._timeScale <= 0)
        return std::nullopt;
    return time._unscaledTime + std::max(0.0, *due - time._gameTime) / time._timeScale;
}

bool FrameRunner::FrameWanted() const
{
    if (_world._frames.FrameWanted() || !_world._destroyObjects.empty() || !_world._destroyComponents.empty())
        return true;
    const std::optional<double> routine = NextRoutineTime();
    return routine && *routine <= _world._frames.Now();
}

std::optional<double> FrameRunner::NextDue() const
{
    std::optional<double> earliest = _world._frames.NextRequestedTime();
    const auto consider = [&](std::optional<double> time) {
        if (time && (!earliest || *time < *earliest))
            earliest = time;
    };
    consider(NextRoutineTime());
    if (const IBluetoothSystem* bluetooth = _world._systems.bluetooth.Get())
        consider(bluetooth->NextDue());
    for (const IPumpedConnection* connection : _world._frames.Connections())
        consider(connection->NextDue());
    return earliest;
}

void FrameRunner::SimulatePhysics(float seconds)
{
    if (IPhysicsSystem* physics = _world._systems.physics.Get())
        RunGuarded("physics step", [&] { physics->Simulate(seconds); });
}

void FrameRunner::DeliverTriggers()
{
    if (IPhysicsSystem* physics = _world._systems.physics.Get())
        RunGuarded("trigger delivery", [&] { physics->DeliverTriggers(); });
}

void FrameRunner::UpdateAudio()
{
    if (IAudioSystem* audio = _world._systems.audio.Get())
        RunGuarded("audio", [&] { audio->Update(); });
}

void FrameRunner::RunFrames(int count, double frameSeconds)
{
    for (int i = 0; i < count; ++i)
        Step(frameSeconds);
}

void FrameRunner::Rest(double seconds)
{
    Time& time = _world._time;
    time._unscaledTime += std::max(0.0, seconds);
    time._gameTime += std::max(0.0, seconds) * time._timeScale;
}

void FrameRunner::AdvanceClock(double frameSeconds)
{
    Time& time = _world._time;
    // A long stall (a breakpoint, a slow save) is not replayed as a burst of steps; the clocks
    // still go on with the whole time, so that a rest keeps them true.
    const double elapsed = std::max(0.0, frameSeconds);
    time._unscaledDeltaTime = std::min(elapsed, time._maximumDeltaTime);
    time._deltaTime = time._unscaledDeltaTime * time._timeScale;
    time._unscaledTime += elapsed;
    time._gameTime += elapsed * time._timeScale;
    time._fixedAccumulator += time._deltaTime;
    ++time._frameCount;
}

void FrameRunner::RunFixedSteps()
{
    Time& time = _world._time;
    while (time._fixedAccumulator + kStepTolerance >= time._fixedDeltaTime) {
        time._fixedAccumulator -= time._fixedDeltaTime;
        time._inFixedStep = true;
        _world.FixedUpdatePhase();
        SimulatePhysics(time.FixedDeltaTime());
        DeliverTriggers();
        time._inFixedStep = false;
    }
    time._fixedAccumulator = std::max(0.0, time._fixedAccumulator);
}

} // namespace engine

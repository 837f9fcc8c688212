#include "Engine/Core/FrameRunner.h"

#include "Engine/Core/Guarded.h"
#include "Engine/Core/IAudioSystem.h"
#include "Engine/Core/IBluetoothSystem.h"
#include "Engine/Core/IPhysicsSystem.h"
#include "Engine/Core/World.h"

#include <algorithm>

namespace engine {
namespace {
// Accumulated time within this much of a step still makes the step (summed rounding).
constexpr double kStepTolerance = 1e-9;
} // namespace

void FrameRunner::Step(double frameSeconds)
{
    AdvanceClock(frameSeconds);
    _world._inFrame = true;
    // Every phase guards its own callbacks (events guard each handler), so nothing thrown
    // here leaves the world marked in-frame.
    PumpBluetooth();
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
    _world._render.Raise();
}

void FrameRunner::PumpBluetooth()
{
    if (IBluetoothSystem* bluetooth = _world._systems.bluetooth.Get())
        RunGuarded("Bluetooth pump", [&] { bluetooth->Pump(); });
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

void FrameRunner::AdvanceClock(double frameSeconds)
{
    Time& time = _world._time;
    // A long stall (a breakpoint, a slow save) is not replayed as a burst of steps.
    time._unscaledDeltaTime = std::clamp(frameSeconds, 0.0, time._maximumDeltaTime);
    time._deltaTime = time._unscaledDeltaTime * time._timeScale;
    time._unscaledTime += time._unscaledDeltaTime;
    time._gameTime += time._deltaTime;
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

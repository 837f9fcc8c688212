/*
 * Copies the gamepad's state onto the on-screen joysticks each frame while joystick mode is on and
 * ControlShortcuts allows jogging. _driving remembers whether the last frame did so: the sticks
 * are centred when driving starts and again when it ends, and are not written in between those
 * spells.
 */
#include "Scripts/UI/GamepadSticks.h"

#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Joystick.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/ControlShortcuts.h"

namespace kelo {
namespace {

void Set(const engine::Ref<engine::Joystick>& stick, engine::Vec2 value)
{
    if (engine::Joystick* target = stick.Get())
        target->SetExternalInput(value);
}

// One value on a stick's horizontal.
void SetHorizontal(const engine::Ref<engine::Joystick>& stick, float value)
{
    Set(stick, {value, 0});
}

} // namespace

void GamepadSticks::CentreAll()
{
    for (const auto& stick : axisSticks)
        Set(stick, {0, 0});
    Set(xyStick, {0, 0});
    Set(zStick, {0, 0});
    Set(gripperStick, {0, 0});
}

void GamepadSticks::Update()
{
    const engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
    const ControlLayer* layer = controlLayer.Get();
    const ControlShortcuts* keys = shortcuts.Get();
    const bool drives = input != nullptr && input->Gamepad().connected && layer != nullptr && keys != nullptr
        && keys->MayJog() && layer->UiMode() == 1;
    if (!drives) {
        // Just once, on the frame driving ends: a stick would otherwise keep its last deflection,
        // and later frames must not overwrite other input.
        if (_driving)
            CentreAll();
        _driving = false;
        return;
    }
    if (!_driving)
        CentreAll(); // what a layout shown before was left with
    _driving = true;
    const engine::GamepadState& pad = input->Gamepad();
    // Pulling the right trigger closes the gripper; both sticks turn it open for a positive value.
    const float triggers = pad.leftTrigger - pad.rightTrigger;
    if (layer->ControlMode() == 0) {
        SetHorizontal(axisSticks[0], pad.leftStick.x);
        SetHorizontal(axisSticks[1], pad.leftStick.y);
        SetHorizontal(axisSticks[2], pad.rightStick.y);
        // With the left trigger at 0.25 and the right at 1 this is -0.75, towards closed.
        SetHorizontal(axisSticks[3], triggers);
        SetHorizontal(axisSticks[4], pad.rightStick.x);
        // A button has no travel, so the stick goes to full deflection: 1 for the right shoulder,
        // -1 for the left, 0 for both.
        SetHorizontal(axisSticks[5], (pad.rightShoulder ? 1.0f : 0.0f) - (pad.leftShoulder ? 1.0f : 0.0f));
    } else {
        Set(xyStick, pad.leftStick);
        Set(zStick, {0, pad.rightStick.y});
        SetHorizontal(gripperStick, triggers);
    }
}

} // namespace kelo

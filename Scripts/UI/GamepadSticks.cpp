/*
 * Copies the pad's state into the on-screen joysticks as external input instead of moving the
 * robot itself. Update first decides whether the pad may drive, then fills the sticks of the
 * layout that the control mode selects. _driving carries that decision into the next frame, so
 * that both starting and stopping centre the sticks.
 */
#include "Scripts/UI/GamepadSticks.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Joystick.h"
#include "Quarn/Scripts/QuarnAngleJoystickController.h"
#include "Quarn/Scripts/QuarnCoordicateJoystickController.h"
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

// A layout folded away with its panel is not updated, so its controller is driven from here.
template <typename Controller> void DriveIfFolded(Controller& controller)
{
    if (!controller.GetGameObject().ActiveInHierarchy())
        controller.Drive();
}

} // namespace

// Covers both layouts, since the control mode may have switched while the pad was driving.
void GamepadSticks::CentreAll()
{
    if (const QuarnAngleJoystickController* angles = angleSticks.Get())
        for (const auto* stick :
            {&angles->axis1, &angles->axis2, &angles->axis3, &angles->axis4, &angles->axis5, &angles->axis6})
            Set(*stick, {0, 0});
    if (const QuarnCoordicateJoystickController* tip = tipSticks.Get()) {
        Set(tip->xystick, {0, 0});
        Set(tip->zstick, {0, 0});
        Set(tip->gripper, {0, 0});
    }
}
void GamepadSticks::Update()
{
    const engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
    const ControlLayer* layer = controlLayer.Get();
    const ControlShortcuts* keys = shortcuts.Get();
    const bool drives = input != nullptr && input->Gamepad().connected && layer != nullptr && keys != nullptr
        && keys->MayJog() && layer->UiMode() == 1;
    if (!drives) {
        // Only on the frame where driving stops; without this the sticks would keep their last
        // deflection. Later idle frames leave their input alone.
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
        QuarnAngleJoystickController* angles = angleSticks.Get();
        if (angles == nullptr)
            return;
        // The axis sticks take their value on the horizontal, so the pad's vertical deflections
        // are put there too.
        SetHorizontal(angles->axis1, pad.leftStick.x);
        SetHorizontal(angles->axis2, pad.leftStick.y);
        SetHorizontal(angles->axis3, pad.rightStick.y);
        // With the left trigger at 0.2 and the right at 0.9 this is -0.7, which closes; equal
        // pulls cancel out.
        SetHorizontal(angles->axis4, triggers);
        SetHorizontal(angles->axis5, pad.rightStick.x);
        // Buttons have no partial travel, so axis 6 gets -1, 0 or 1, and holding both shoulders
        // gives 0.
        SetHorizontal(angles->axis6, (pad.rightShoulder ? 1.0f : 0.0f) - (pad.leftShoulder ? 1.0f : 0.0f));
        // Comes after the sticks are set, so a folded layout is driven with this frame's values.
        DriveIfFolded(*angles);
    } else {
        QuarnCoordicateJoystickController* tip = tipSticks.Get();
        if (tip == nullptr)
            return;
        Set(tip->xystick, pad.leftStick);
        Set(tip->zstick, {0, pad.rightStick.y});
        SetHorizontal(tip->gripper, triggers);
        DriveIfFolded(*tip);
    }
}

} // namespace kelo

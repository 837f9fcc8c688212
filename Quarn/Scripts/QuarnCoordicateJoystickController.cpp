/*
 * Moves the robot's tip and gripper from three joysticks, each optional, once per call of Drive.
 */
#include "Quarn/Scripts/QuarnCoordicateJoystickController.h"

#include "Engine/UI/Joystick.h"
#include "Scripts/IHandDrivenRobot.h"

namespace kelo {

void QuarnCoordicateJoystickController::Drive()
{
    IHandDrivenRobot* robot = motionController.Get();
    if (robot == nullptr)
        return;
    if (const engine::Joystick* stick = xystick.Get()) {
        const float h = stick->Horizontal();
        const float v = stick->Vertical();
        // One call carries both values, so a diagonal push is a single move; it is skipped only
        // when both are zero.
        if (h != 0 || v != 0)
            robot->MoveEndeffector(h, v, 0);
    }
    if (const engine::Joystick* stick = zstick.Get(); stick && stick->Vertical() != 0)
        robot->MoveEndeffectorZ(stick->Vertical());
    // The sign is flipped, so a stick at 1 turns axis 3 by -1.
    if (const engine::Joystick* stick = gripper.Get(); stick && stick->Horizontal() != 0)
        robot->RotateAxis(3, -stick->Horizontal());
}

} // namespace kelo

/*
 * Turns the robot's axes from six joysticks, one frame per call of Drive. Without a robot nothing
 * happens, and a missing or centred stick causes no call to it.
 */
#include "Quarn/Scripts/QuarnAngleJoystickController.h"

#include "DataModel/RobotConstants.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Joystick.h"
#include "Scripts/IHandDrivenRobot.h"

#include <iterator>

namespace kelo {

void QuarnAngleJoystickController::Drive()
{
    IHandDrivenRobot* robot = motionController.Get();
    if (robot == nullptr)
        return;
    const float rate = RobotConstants::AngleRate(robot->Speed());
    const engine::Ref<engine::Joystick>* axisList[] = {&axis1, &axis2, &axis3, &axis4, &axis5, &axis6};
    for (std::size_t i = 0; i < std::size(axisList); ++i) {
        const engine::Joystick* stick = axisList[i]->Get();
        if (stick == nullptr)
            continue;
        const float h = stick->Horizontal();
        if (h == 0)
            continue;
        // With a stick at 0.5, a rate of 40 and a 0.02 s frame the step is 0.4, or -0.4 for
        // indexes 2 and 3.
        robot->RotateAxis(static_cast<int>(i), GetTime().DeltaTime() * (h * _invert[i] * rate));
    }
}

} // namespace kelo

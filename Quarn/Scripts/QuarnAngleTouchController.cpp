/*
 * Turns slider drags into axis rotations each frame, over the list that Start fills.
 */
#include "Quarn/Scripts/QuarnAngleTouchController.h"

#include "Scripts/Controls/LinearDragController.h"
#include "Scripts/IHandDrivenRobot.h"

namespace kelo {

void QuarnAngleTouchController::Start()
{
    // The list holds copies, so assigning another slider to a field after Start has no effect on
    // Update.
    _axisList = {axis1, axis2, axis3, axis4, axis5, axis6};
}

void QuarnAngleTouchController::Update()
{
    IHandDrivenRobot* robot = motionController.Get();
    if (robot == nullptr)
        return;
    for (std::size_t i = 0; i < _axisList.size(); ++i) {
        const LinearDragController* slider = _axisList[i].Get();
        if (slider == nullptr || slider->Offset() == 0)
            continue;
        // No frame time here: the offset is already a distance, and 10 pixels give -2 degrees.
        robot->RotateAxis(static_cast<int>(i), slider->Offset() * kDegreesPerPixel);
    }
}

} // namespace kelo

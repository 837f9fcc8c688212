/*
 * Turns this frame's slider drags into tip moves and gripper rotation. Each slider is handled on
 * its own, and a missing one counts as not moved.
 */
#include "Quarn/Scripts/QuarnCoordinateTouchController.h"

#include "Scripts/Controls/LinearDragController.h"
#include "Scripts/IHandDrivenRobot.h"

namespace kelo {
namespace {

// The slider's movement this frame, or 0 without a slider.
float OffsetOf(const engine::Ref<LinearDragController>& slider)
{
    const LinearDragController* target = slider.Get();
    return target ? target->Offset() : 0;
}

} // namespace

void QuarnCoordinateTouchController::Update()
{
    IHandDrivenRobot* robot = motionController.Get();
    if (robot == nullptr)
        return;
    if (const float o = OffsetOf(tesk_x); o != 0)
        robot->MoveEndeffectorX(o * kMillimetresPerPixel);
    // Y runs against its slider: 10 pixels move it by -1 mm, where x and z would move by 1 mm.
    if (const float o = OffsetOf(tesk_y); o != 0)
        robot->MoveEndeffectorY(o * -kMillimetresPerPixel);
    if (const float o = OffsetOf(tesk_z); o != 0)
        robot->MoveEndeffectorZ(o * kMillimetresPerPixel);
    // The gripper is axis 3, so it is rotated directly instead of through a tip move.
    if (const float o = OffsetOf(tesk_gripper); o != 0)
        robot->RotateAxis(3, o * kGripperDegreesPerPixel);
}

} // namespace kelo

/*
 * Passes the drag offset, scaled to radians, on to the camera each update.
 */
#include "Scripts/UI/CameraMoveWork.h"

#include "Scripts/Controls/DragController.h"
#include "Scripts/Controls/SphericalCameraController.h"

namespace kelo {

void CameraMoveWork::Update()
{
    const DragController* drag = dragController.Get();
    SphericalCameraController* camera = cameraController.Get();
    if (drag == nullptr || camera == nullptr)
        return;
    const engine::Vec2 offset = drag->Offset();
    // A drag of 100 pixels to the right turns the azimuth by -0.5 radians.
    if (offset.x != 0 || offset.y != 0)
        camera->Rotate(offset.x * kRadiansPerPixel, offset.y * kRadiansPerPixel);
}

} // namespace kelo

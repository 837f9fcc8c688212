#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class DragController;
class SphericalCameraController;

// Orbits the camera by the drag area's movement: dragging right lowers the azimuth, dragging
// up lowers the elevation.
class CameraMoveWork : public engine::Component {
public:
    // Radians per pixel of drag.
    static constexpr float kRadiansPerPixel = -0.005f;

    engine::Ref<DragController> dragController;
    engine::Ref<SphericalCameraController> cameraController;

protected:
    void Update() override;
};

} // namespace kelo

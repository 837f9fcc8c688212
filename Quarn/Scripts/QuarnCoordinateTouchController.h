#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class LinearDragController;
class IHandDrivenRobot;

// Coordinate mode with drag sliders: 0.1 mm of tip movement a pixel (y reversed) and 0.2
// degrees of gripper a pixel, lowering it toward the slider's +x; x, y, z, then the gripper.
class QuarnCoordinateTouchController : public engine::Component {
public:
    static constexpr float kMillimetresPerPixel = 0.1f;
    static constexpr float kGripperDegreesPerPixel = -0.2f;

    engine::Ref<IHandDrivenRobot> motionController;
    engine::Ref<LinearDragController> tesk_x;
    engine::Ref<LinearDragController> tesk_y;
    engine::Ref<LinearDragController> tesk_z;
    engine::Ref<LinearDragController> tesk_gripper;

protected:
    void Update() override;
};

} // namespace kelo

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace kelo {

class LinearDragController;
class IHandDrivenRobot;

// Angle mode with drag sliders: each slider's movement turns its axis by 0.2 degrees a pixel,
// dragging toward the slider's own +x lowering the angle (unless the slider is inverted).
class QuarnAngleTouchController : public engine::Component {
public:
    static constexpr float kDegreesPerPixel = -0.2f;

    engine::Ref<IHandDrivenRobot> motionController;
    engine::Ref<LinearDragController> axis1, axis2, axis3, axis4, axis5, axis6;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<LinearDragController>> _axisList;
};

} // namespace kelo

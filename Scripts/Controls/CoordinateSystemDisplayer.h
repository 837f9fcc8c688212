#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace kelo {

// A small three-arrow indicator of how the world axes run on screen from the current camera
// angle. The arrow named Y follows the world's horizontal z axis and the one named Z the
// vertical y axis, as in the robot coordinates, where z is height. Letters stay upright.
class CoordinateSystemDisplayer : public engine::Component {
public:
    engine::Ref<engine::Canvas> targetCanvas;
    // The main camera when unset.
    engine::Ref<engine::Camera> targetCamera;
    // One arrow each; its first child is its letter.
    engine::Ref<engine::GameObject> axisX;
    engine::Ref<engine::GameObject> axisY;
    engine::Ref<engine::GameObject> axisZ;

protected:
    void Update() override;
};

} // namespace kelo

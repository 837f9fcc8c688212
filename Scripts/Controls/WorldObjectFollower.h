#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace kelo {

// Keeps an overlay element (anchored at the canvas centre) next to a part of the 3D model.
class WorldObjectFollower : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Canvas> canvas;
    // The main camera when unset.
    engine::Ref<engine::Camera> targetCamera;
    float xOffset = 0;
    float yOffset = 0;

protected:
    void Update() override;
};

} // namespace kelo

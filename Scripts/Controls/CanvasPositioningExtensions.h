#pragma once

#include "Engine/Core/Math.h"

namespace engine {
class Camera;
class Canvas;
class World;
} // namespace engine

namespace kelo {

// World positions to positions on a screen canvas: from the canvas centre, in canvas units,
// x right and y up, so overlay elements anchored at the centre can use them directly.
class CanvasPositioningExtensions {
public:
    // Null camera: the main camera. A point behind the camera still gives a position.
    static engine::Vec3 WorldToCanvasPosition(
        const engine::Canvas& canvas, engine::Vec3 worldPosition, const engine::Camera* camera = nullptr);
    // The camera that draws the screen: of the live cameras without a render target, the one
    // drawn first (lowest depth); null when there is none.
    static const engine::Camera* MainCamera(const engine::World& world);
};

} // namespace kelo

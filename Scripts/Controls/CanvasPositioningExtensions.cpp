/*
 * Converts a world point to a canvas position by way of the camera's viewport coordinates.
 * MainCamera supplies the camera when the caller gives none, and without one the conversion
 * throws.
 */
#include "Scripts/Controls/CanvasPositioningExtensions.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace kelo {

engine::Vec3 CanvasPositioningExtensions::WorldToCanvasPosition(
    const engine::Canvas& canvas, engine::Vec3 worldPosition, const engine::Camera* camera)
{
    if (camera == nullptr)
        camera = MainCamera(canvas.GetWorld());
    if (camera == nullptr)
        throw engine::MissingObjectError("no camera to place overlay elements with");
    const engine::Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    const engine::RectF rect = canvas.GetRectTransform().Rect();
    // The viewport's centre is 0.5, so on a canvas 800 wide a viewport x of 0.75 gives 200.
    return {(viewport.x - 0.5f) * rect.width, (viewport.y - 0.5f) * rect.height, 0};
}

const engine::Camera* CanvasPositioningExtensions::MainCamera(const engine::World& world)
{
    const engine::Camera* main = nullptr;
    for (const engine::Camera* camera : world.LiveComponents<engine::Camera>()) {
        if (camera->targetTexture)
            continue;
        // The strict comparison keeps the first camera found when depths are equal.
        if (main == nullptr || camera->depth < main->depth)
            main = camera;
    }
    return main;
}

} // namespace kelo

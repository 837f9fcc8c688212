/*
 * Pushes one drawable size to the live canvases and cameras of a world. Canvases that already have
 * it are skipped, while cameras are told on every call.
 */
#include "Engine/Platform/ScreenMetrics.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"

namespace engine {

void ScreenMetrics::Apply(World& world, glm::ivec2 drawableSize)
{
    const Vec2 size(drawableSize);
    for (Canvas* canvas : world.LiveComponents<Canvas>())
        if (canvas->ScreenSize() != size)
            canvas->SetScreenSize(drawableSize.x, drawableSize.y);
    for (Camera* camera : world.LiveComponents<Camera>())
        camera->SetScreenSize(drawableSize.x, drawableSize.y);
}

} // namespace engine

/*
 * Projects the target's world position onto the canvas every update and moves this element there,
 * shifted by the offsets.
 */
#include "Scripts/Controls/WorldObjectFollower.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Controls/CanvasPositioningExtensions.h"

namespace kelo {

void WorldObjectFollower::Update()
{
    const engine::GameObject* target = targetObject.Get();
    const engine::Canvas* overlay = canvas.Get();
    if (target == nullptr || overlay == nullptr)
        return;
    const engine::Vec3 at = CanvasPositioningExtensions::WorldToCanvasPosition(
        *overlay, target->GetTransform().Position(), targetCamera.Get());
    // The offsets are added after the projection, so they are in canvas units and do not shrink
    // with distance.
    engine::RectTransform::Of(GetGameObject()).SetAnchoredPosition({at.x + xOffset, at.y + yOffset});
}

} // namespace kelo

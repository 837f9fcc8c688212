/*
 * Turns a direction in the world into an angle on the canvas by projecting two points, the target
 * and a spot a short step away, and taking the angle of the line between them. The arrow is
 * rotated by that angle and placed from it, and its caption is rotated back by the same amount.
 * Each update computes this afresh, so the arrow follows the target and the camera.
 */
#include "Scripts/Controls/WorldObjectFollowerArrow.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/Controls/CanvasPositioningExtensions.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace kelo {

void WorldObjectFollowerArrow::Update()
{
    const engine::GameObject* target = targetObject.Get();
    const engine::Canvas* overlay = canvas.Get();
    if (target == nullptr || overlay == nullptr)
        return;
    const engine::Camera* camera = targetCamera.Get();
    const engine::Vec3 from = target->GetTransform().Position();
    // Several chosen axes add up to a diagonal; with none chosen the step is zero and the arrow
    // points right.
    const engine::Vec3 step(
        directioningX ? kProbeStep : 0, directioningY ? kProbeStep : 0, directioningZ ? kProbeStep : 0);
    const engine::Vec3 a = CanvasPositioningExtensions::WorldToCanvasPosition(*overlay, from, camera);
    const engine::Vec3 b = CanvasPositioningExtensions::WorldToCanvasPosition(*overlay, from + step, camera);
    // Seen end-on the direction is undefined (only rounding is left of it): point right.
    const engine::Vec2 along(b.x - a.x, b.y - a.y);
    const float theta = glm::length(along) < kDegenerate ? 0.0f : std::atan2(along.y, along.x);
    const float degrees = theta * engine::kRadToDeg;
    engine::RectTransform& rect = engine::RectTransform::Of(GetGameObject());
    GetTransform().SetLocalRotation(engine::AngleAxis(degrees, {0, 0, 1}));
    // The arrow's rectangle starts at the target and runs its full length along the direction.
    const float half = rect.Width() / 2;
    // The shift is half the width along the direction: width 100 at 90 degrees adds 50 to y and
    // nothing to x.
    rect.SetAnchoredPosition({a.x + xOffset + std::cos(theta) * half, a.y + yOffset + std::sin(theta) * half});
    if (engine::Text* caption = Caption())
        caption->GetTransform().SetLocalRotation(engine::AngleAxis(-degrees, {0, 0, 1}));
}

engine::Text* WorldObjectFollowerArrow::Caption() const
{
    for (const engine::GameObject* child : GetGameObject().Children())
        if (auto* text = child->GetComponentInChildren<engine::Text>(true))
            return text;
    return nullptr;
}

} // namespace kelo

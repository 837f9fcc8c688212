/*
 * Turns three canvas arrows each frame to match the world axes as the camera sees them. Update
 * projects the world origin and a point one unit along each axis onto the canvas, and Turn applies
 * the direction from one to the other.
 */
#include "Scripts/Controls/CoordinateSystemDisplayer.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Controls/CanvasPositioningExtensions.h"

#include <cmath>

namespace kelo {
namespace {

// The arrow turns to the angle, its letter back, so the letter reads upright.
void Turn(engine::GameObject* arrow, float radians)
{
    if (arrow == nullptr)
        return;
    const float degrees = radians * engine::kRadToDeg;
    arrow->GetTransform().SetLocalRotation(engine::AngleAxis(degrees, {0, 0, 1}));
    if (engine::GameObject* letter = arrow->Child(0))
        letter->GetTransform().SetLocalRotation(engine::AngleAxis(-degrees, {0, 0, 1}));
}

} // namespace

void CoordinateSystemDisplayer::Update()
{
    const engine::Canvas* canvas = targetCanvas.Get();
    if (canvas == nullptr)
        return;
    const engine::Camera* camera = targetCamera.Get();
    const auto onCanvas = [&](engine::Vec3 world) {
        return CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, world, camera);
    };
    const engine::Vec3 origin = onCanvas({0, 0, 0});
    // An end 30 right of and 30 above the origin gives 45 degrees. Zero is canvas right, so an
    // arrow has to be drawn pointing right when unrotated.
    const auto angleTo = [&](engine::Vec3 axis) {
        const engine::Vec3 end = onCanvas(axis);
        return std::atan2(end.y - origin.y, end.x - origin.x);
    };
    Turn(axisX.Get(), angleTo({1, 0, 0}));
    Turn(axisY.Get(), angleTo({0, 0, 1}));
    Turn(axisZ.Get(), angleTo({0, 1, 0}));
}

} // namespace kelo

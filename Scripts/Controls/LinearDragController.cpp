#include "Scripts/Controls/LinearDragController.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Controls/PointerInput.h"

#include <cmath>

namespace kelo {

void LinearDragController::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    _moving = true;
    _mousePosition = PointerInput::Position(GetWorld());
    if (_dragStarted)
        _dragStarted();
}

void LinearDragController::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    // The last frame's increment, not the drag's total.
    if (_dragEnded)
        _dragEnded(_offset);
    _moving = false;
    _offset = 0;
}

void LinearDragController::Update()
{
    if (!_moving)
        return;
    const engine::Vec3 pointer = PointerInput::Position(GetWorld());
    const engine::Vec2 movement(pointer.x - _mousePosition.x, pointer.y - _mousePosition.y);
    _mousePosition = pointer;
    float offset = ProjectOnOwnAxis(movement);
    if (invert)
        offset = -offset;
    // An unchanged increment is not news; pollers still read it.
    if (offset == _offset && (offset == 0 || !reportEveryMove))
        return;
    _offset = offset;
    if (_dragging)
        _dragging(offset);
}

float LinearDragController::ProjectOnOwnAxis(engine::Vec2 movement) const
{
    // A widget turned by 90 degrees counts upward motion as positive.
    const float theta = engine::NormalizeAngle(GetTransform().EulerAngles().z) * engine::kDegToRad;
    return movement.x * std::cos(theta) + movement.y * std::sin(theta);
}

} // namespace kelo

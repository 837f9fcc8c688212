/*
 * Measures the pointer's step from frame to frame during a press. OnPointerDown records where it
 * starts, Update turns each later position into an offset, and Stop clears the offset so that no
 * movement lingers after the drag.
 */
#include "Scripts/Controls/DragController.h"

#include "Scripts/Controls/PointerInput.h"

namespace kelo {

void DragController::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    _moving = true;
    _mousePosition = PointerInput::Position(GetWorld());
}

void DragController::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    Stop();
}

void DragController::Update()
{
    if (!_moving)
        return;
    if (PointerInput::TouchCount(GetWorld()) != 1) {
        Stop();
        return;
    }
    const engine::Vec3 pointer = PointerInput::Position(GetWorld());
    _offset = engine::Vec2(pointer.x - _mousePosition.x, pointer.y - _mousePosition.y);
    // Makes the next offset count from this frame, not from the press.
    _mousePosition = pointer;
}

void DragController::Stop()
{
    _moving = false;
    _offset = engine::Vec2(0);
}

} // namespace kelo

/*
 * Turns pinches and wheel notches into one change in pixels, which Zoom applies to the target
 * camera. A positive change widens the view, through the orthographic size or the field of view
 * depending on the projection.
 */
#include "Scripts/Controls/PinchZoom.h"

#include "Engine/Core/Camera.h"
#include "Engine/UI/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace kelo {

void PinchZoom::Update()
{
    const engine::EventSystem* events = engine::EventSystem::Current(GetWorld());
    if (events == nullptr || events->TouchCount() != 2)
        return;
    const engine::TouchState first = events->Touch(0);
    const engine::TouchState second = events->Touch(1);
    // Taking off each finger's movement gives its position a frame ago. A gap that shrinks from
    // 300 to 280 pixels is a change of 20, or 2 units of size at the default speed.
    const engine::Vec2 firstBefore = first.position - first.deltaPosition;
    const engine::Vec2 secondBefore = second.position - second.deltaPosition;
    Zoom(glm::length(firstBefore - secondBefore) - glm::length(first.position - second.position));
}

void PinchZoom::OnScroll(engine::PointerEventData& eventData)
{
    Zoom(-eventData.scrollDelta.y * kPixelsPerWheelNotch);
}

void PinchZoom::Zoom(float change)
{
    // No early return on a zero change: a size set outside the limits is clamped on the next
    // two-finger frame.
    engine::Camera* camera = targetCamera.Get();
    if (camera == nullptr)
        return;
    if (camera->projection == engine::Camera::Projection::Orthographic) {
        // The lower limit is applied last, so it wins if the two limits are set crossed.
        const float size = std::min(camera->orthographicSize + change * orthoZoomSpeed, orthoZoomMax);
        camera->orthographicSize = std::max(size, orthoZoomMin);
    } else {
        camera->fieldOfView
            = std::clamp(camera->fieldOfView + change * perspectiveZoomSpeed, kMinFieldOfView, kMaxFieldOfView);
    }
}

} // namespace kelo

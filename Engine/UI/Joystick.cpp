/*
 * Turns the position of a held pointer, or a value from elsewhere, into a stick vector and keeps
 * the handle in step with it. OnPointerDown claims one pointer, and until that pointer is released
 * or the component is disabled, other pointers and external input have no effect. Both sources
 * pass through Shaped, so the stored vector is limited before Horizontal and Vertical read it.
 */
#include "Engine/UI/Joystick.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Joystick::OnPointerDown(PointerEventData& eventData)
{
    if (_held)
        return;
    _held = true;
    _pointerId = eventData.pointerId;
    // Every move counts, not only those past the drag threshold.
    eventData.useDragThreshold = false;
    // A press off the centre moves the stick at once. The two fields above must be set first,
    // because OnDrag checks them.
    OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData)
{
    if (!_held || eventData.pointerId != _pointerId)
        return;
    _input = InputAt(eventData.position);
    MoveHandle();
}

void Joystick::SetExternalInput(Vec2 value)
{
    if (_held)
        return;
    _input = Shaped(value);
    MoveHandle();
}

void Joystick::OnPointerUp(PointerEventData& eventData)
{
    if (_held && eventData.pointerId == _pointerId)
        Release();
}

RectTransform& Joystick::Background() const
{
    if (RectTransform* rect = background.Get())
        return *rect;
    return RectTransform::Of(GetGameObject());
}

Vec2 Joystick::InputAt(Vec2 screenPoint) const
{
    const RectTransform& area = Background();
    const RectF rect = area.Rect();
    const Vec2 radius = rect.Size() * 0.5f;
    // A rectangle without area has no radius to divide by.
    if (radius.x <= 0 || radius.y <= 0)
        return Vec2(0);
    // With a background 200 wide, a point 50 to the right of the centre gives x = 0.5.
    return Shaped((area.ScreenToLocalPoint(screenPoint) - rect.Center()) / radius);
}

Vec2 Joystick::Shaped(Vec2 input) const
{
    // The locked axis is dropped before the length is measured, so it cannot shrink the other:
    // (0.9, 0.9) with Horizontal gives 0.9, not about 0.71.
    if (axisOptions == AxisOptions::Horizontal)
        input.y = 0;
    else if (axisOptions == AxisOptions::Vertical)
        input.x = 0;
    const float magnitude = glm::length(input);
    // Values above the dead zone are not rescaled: with 0.2, the reading jumps from 0 to just over
    // 0.2.
    if (magnitude <= deadZone)
        return Vec2(0);
    return magnitude > 1 ? input / magnitude : input;
}

float Joystick::Snap(float value, bool horizontal) const
{
    // Also protects the division below: a non-zero component means that _input has a length.
    if (value == 0)
        return 0;
    if (axisOptions == AxisOptions::Both) {
        // Angle from straight up: near the vertical the x axis snaps to 0, near the
        // horizontal the y axis does; the diagonals keep both.
        const float angle = std::acos(glm::clamp(_input.y / glm::length(_input), -1.0f, 1.0f)) * kRadToDeg;
        // For (0.3, 0.9) the angle is about 18 degrees, so x reads 0 and y reads 1.
        const bool zero = horizontal ? (angle < 22.5f || angle > 157.5f) : (angle > 67.5f && angle < 112.5f);
        if (zero)
            return 0;
    }
    return value > 0 ? 1.0f : -1.0f;
}

void Joystick::Release()
{
    // Runs on disable even when no finger holds the stick, which clears an external value as well.
    _held = false;
    _input = Vec2(0);
    MoveHandle();
}

void Joystick::MoveHandle() const
{
    // At input (1, 0), width 200 and range 1, the handle sits 100 from its anchor.
    if (RectTransform* knob = handle.Get())
        knob->SetAnchoredPosition(_input * Background().Rect().Size() * 0.5f * handleRange);
}

void Joystick::Draw(UiDrawList& list) const
{
    const RectTransform& area = Background();
    const RectF bounds = area.ScreenRect();
    const float radius = std::min(bounds.width, bounds.height) * 0.5f;
    if (!area.GetComponent<Graphic>())
        list.Circle(bounds.Center(), radius, backgroundColor);
    const RectTransform* knob = handle.Get();
    // Without a handle the disc stays at the centre, whatever the input.
    if (!knob) {
        list.Circle(bounds.Center(), radius * 0.4f, handleColor);
    } else if (!knob->GetComponent<Graphic>()) {
        const RectF knobBounds = knob->ScreenRect();
        list.Circle(knobBounds.Center(), std::min(knobBounds.width, knobBounds.height) * 0.5f, handleColor);
    }
}

} // namespace engine

/*
 * Shows a scroll view's position and visible share as a handle on a track, and turns drags on the
 * track back into a position. Update places the handle by its anchors, as fractions of the track.
 * Dragging measures from the values stored at its beginning, and both directions use
 * HandleFraction, so the handle keeps pace with the pointer.
 */
#include "Engine/UI/Scrollbar.h"

#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>

namespace engine {

float Scrollbar::HandleFraction() const
{
    const ScrollRect* scroll = scrollRect.Get();
    return scroll ? std::clamp(scroll->VisibleFraction(), minimumHandle, 1.0f) : 1.0f;
}

void Scrollbar::Update()
{
    const ScrollRect* scroll = scrollRect.Get();
    RectTransform* shown = handle.Get();
    if (!scroll || !shown)
        return;
    const float length = HandleFraction();
    // The handle's start has only the track less its own length to move in. With length 0.25 and
    // position 0.5 it covers 0.375..0.625; at position 1 it ends exactly at 1.
    const float start = scroll->HorizontalNormalizedPosition() * (1 - length);
    const Vec2 min {start, 0};
    const Vec2 max {start + length, 1};
    if (shown->AnchorMin() != min || shown->AnchorMax() != max) {
        shown->SetAnchors(min, max);
        shown->SetSizeDelta({0, 0});
        shown->SetAnchoredPosition({0, 0});
    }
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData)
{
    ScrollRect* scroll = scrollRect.Get();
    if (!scroll)
        return;
    _pointerStart = eventData.pressPosition.x;
    _positionStart = scroll->HorizontalNormalizedPosition();
}

void Scrollbar::OnDrag(PointerEventData& eventData)
{
    ScrollRect* scroll = scrollRect.Get();
    // Pixels the handle can move: a 200 pixel track with a 0.25 handle leaves 150, so dragging 30
    // pixels adds 0.2. Without a scroll view the fraction is 1 and the travel 0.
    const float travel = RectTransform::Of(GetGameObject()).ScreenRect().width * (1 - HandleFraction());
    if (!scroll || travel <= 0)
        return;
    scroll->SetHorizontalNormalizedPosition(
        std::clamp(_positionStart + (eventData.position.x - _pointerStart) / travel, 0.0f, 1.0f));
}

} // namespace engine

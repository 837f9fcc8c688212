#include "Engine/UI/ScrollRect.h"

#include "Engine/UI/RectTransform.h"

#include <cmath>

namespace engine {

float ScrollRect::HorizontalNormalizedPosition() const
{
    if (!content)
        return 0;
    const Span contentSpan = ContentSpan();
    const Span view = ViewSpan();
    const float range = (contentSpan.max - contentSpan.min) - (view.max - view.min);
    return range > 0 ? (view.min - contentSpan.min) / range : 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float position)
{
    if (!content)
        return;
    const Span contentSpan = ContentSpan();
    const Span view = ViewSpan();
    const float range = (contentSpan.max - contentSpan.min) - (view.max - view.min);
    MoveContent(view.min - position * range - contentSpan.min);
}

void ScrollRect::UpdateBounds()
{
    if (content)
        MoveContent(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !content)
        return;
    _dragging = true;
    // From the press, not from where the threshold was crossed: the content stays under the finger.
    _pointerStart = View().ScreenToLocalPoint(eventData.pressPosition).x;
    _contentStart = ContentSpan().min;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!_dragging || eventData.button != PointerButton::Left || !content)
        return;
    const float pointer = View().ScreenToLocalPoint(eventData.position).x;
    MoveContent(_contentStart + (pointer - _pointerStart) - ContentSpan().min);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left)
        _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!content)
        return;
    // A vertical wheel scrolls a horizontal view too.
    const Vec2 delta = eventData.scrollDelta;
    const float notches = std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x;
    MoveContent(notches * scrollSensitivity);
}

RectTransform& ScrollRect::View() const
{
    if (RectTransform* rect = viewport.Get())
        return *rect;
    return RectTransform::Of(GetGameObject());
}

ScrollRect::Span ScrollRect::ContentSpan() const
{
    const RectTransform& view = View();
    const RectTransform& moved = *content;
    const RectF rect = moved.Rect();
    return {view.ScreenToLocalPoint(moved.LocalToScreenPoint(rect.Min())).x,
        view.ScreenToLocalPoint(moved.LocalToScreenPoint(rect.Max())).x};
}

ScrollRect::Span ScrollRect::ViewSpan() const
{
    const RectF rect = View().Rect();
    return {rect.x, rect.x + rect.width};
}

float ScrollRect::ClampShift(Span span) const
{
    const Span view = ViewSpan();
    if (span.max - span.min <= view.max - view.min || span.min > view.min)
        return view.min - span.min;
    if (span.max < view.max)
        return view.max - span.max;
    return 0;
}

void ScrollRect::MoveContent(float shift)
{
    const Span span = ContentSpan();
    shift += ClampShift({span.min + shift, span.max + shift});
    if (shift == 0)
        return;
    // The shift is in viewport units; the content's anchored position is in its parent's.
    RectTransform& moved = *content;
    const RectTransform& view = View();
    const RectTransform* parent = moved.ParentRect();
    const Vec2 from = view.LocalToScreenPoint(Vec2(0));
    const Vec2 to = view.LocalToScreenPoint(Vec2(shift, 0));
    const Vec2 step = parent ? parent->ScreenToLocalPoint(to) - parent->ScreenToLocalPoint(from) : to - from;
    moved.SetAnchoredPosition(moved.AnchoredPosition() + step);
}

} // namespace engine

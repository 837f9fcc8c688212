/*
 * Moves a content rectangle behind a viewport along one axis, x or, when vertical, y. Positions
 * are compared as spans in the viewport's own local units, and y grows upwards, so a list's start
 * is its span's max. Drag, wheel, normalized position and scroll-into-view each work out a shift
 * and pass it to MoveContent, which corrects it through ClampShift before writing the anchored
 * position. Callers check that content is set first, because ContentSpan dereferences it.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Divides the length hidden before the start edge by the whole hidden length. Content -50..250 in
// a view 0..100 has a range of 200 and gives 50 / 200 = 0.25. Content that fits gives 0, which
// also avoids dividing by zero.
float ScrollRect::HorizontalNormalizedPosition() const
{
    if (!content)
        return 0;
    const Span contentSpan = ContentSpan();
    const Span view = ViewSpan();
    const float range = (contentSpan.max - contentSpan.min) - (view.max - view.min);
    if (range <= 0)
        return 0;
    return vertical ? (contentSpan.max - view.max) / range : (view.min - contentSpan.min) / range;
}

// Inverse of the getter: finds where the start edge belongs and shifts by the difference. With
// content -50..250, view 0..100 and position 0.5 the shift is 0 - 100 + 50 = -50. A position
// outside 0..1, or a range that is not positive, is corrected by the clamp in MoveContent.
void ScrollRect::SetHorizontalNormalizedPosition(float position)
{
    if (!content)
        return;
    const Span contentSpan = ContentSpan();
    const Span view = ViewSpan();
    const float range = (contentSpan.max - contentSpan.min) - (view.max - view.min);
    MoveContent(
        vertical ? view.max + position * range - contentSpan.max : view.min - position * range - contentSpan.min);
}

float ScrollRect::VisibleFraction() const
{
    if (!content)
        return 1;
    const Span contentSpan = ContentSpan();
    const Span view = ViewSpan();
    const float length = contentSpan.max - contentSpan.min;
    return length <= 0 ? 1 : std::min(1.0f, (view.max - view.min) / length);
}

void ScrollRect::ScrollBy(float views)
{
    if (!content)
        return;
    const Span view = ViewSpan();
    // The end of a horizontal content is to the right, of a list downwards.
    MoveContent((vertical ? 1.0f : -1.0f) * views * (view.max - view.min));
}

RectF ScrollRect::ViewScreenRect() const
{
    return View().ScreenRect();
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
    _pointerStart = Along(View().ScreenToLocalPoint(eventData.pressPosition));
    // Both starting values stay fixed during the drag, so OnDrag works from totals and not from
    // steps.
    _contentStart = ContentSpan().min;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!_dragging || eventData.button != PointerButton::Left || !content)
        return;
    const float pointer = Along(View().ScreenToLocalPoint(eventData.position));
    // The wanted min edge less the present one. Pointer travel past a limit is not accumulated:
    // once the pointer comes back, the content again sits where the drag puts it.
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
    // A vertical wheel scrolls a horizontal view too; turned away from the user, it brings
    // a list's earlier rows into view.
    const Vec2 delta = eventData.scrollDelta;
    // The axis with the larger movement counts, whatever the sign; on a tie it is x.
    const float notches = std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x;
    MoveContent((vertical ? -notches : notches) * scrollSensitivity);
}

RectTransform& ScrollRect::View() const
{
    if (RectTransform* rect = viewport.Get())
        return *rect;
    return RectTransform::Of(GetGameObject());
}

// Goes through screen space, so the rectangle may sit at any depth or scale relative to the
// viewport and still be comparable with ViewSpan.
ScrollRect::Span ScrollRect::SpanOf(const RectTransform& moved) const
{
    const RectTransform& view = View();
    const RectF rect = moved.Rect();
    return {Along(view.ScreenToLocalPoint(moved.LocalToScreenPoint(rect.Min()))),
        Along(view.ScreenToLocalPoint(moved.LocalToScreenPoint(rect.Max())))};
}

void ScrollRect::ScrollIntoView(const RectTransform& target)
{
    if (!content)
        return;
    const Span span = SpanOf(target);
    const Span view = ViewSpan();
    const float toMin = view.min - span.min;
    const float toMax = view.max - span.max;
    // The far edge first, then the start edge, which wins when the target does not fit.
    float shift = 0;
    // View 0..100, target -30..-10: shift 30 brings it to 0..20. A target -160..-10 would reach
    // 0..150 with shift 160, so toMax = 110 aligns the tops instead.
    if (vertical) {
        shift = toMin > 0 ? toMin : 0;
        if (span.max + shift > view.max)
            shift = toMax;
    } else {
        shift = toMax < 0 ? toMax : 0;
        if (span.min + shift < view.min)
            shift = toMin;
    }
    MoveContent(shift);
}

ScrollRect::Span ScrollRect::ViewSpan() const
{
    const RectF rect = View().Rect();
    return vertical ? Span {rect.y, rect.y + rect.height} : Span {rect.x, rect.x + rect.width};
}

// Returns the correction to add to an already shifted span, 0 when it is within limits.
// Horizontally, a span 20..320 in a view 0..100 has left a gap at the start, so the result is -20.
float ScrollRect::ClampShift(Span span) const
{
    const Span view = ViewSpan();
    const bool fits = span.max - span.min <= view.max - view.min;
    // The resting edge first: left for a strip, top for a list.
    if (vertical) {
        if (fits || span.max < view.max)
            return view.max - span.max;
        return span.min > view.min ? view.min - span.min : 0;
    }
    if (fits || span.min > view.min)
        return view.min - span.min;
    return span.max < view.max ? view.max - span.max : 0;
}

void ScrollRect::MoveContent(float shift)
{
    const Span span = ContentSpan();
    shift += ClampShift({span.min + shift, span.max + shift});
    // Update comes here with 0 through UpdateBounds, so content at rest is not written again.
    if (shift == 0)
        return;
    // The shift is in viewport units; the content's anchored position is in its parent's.
    RectTransform& moved = *content;
    const RectTransform& view = View();
    const RectTransform* parent = moved.ParentRect();
    const Vec2 from = view.LocalToScreenPoint(Vec2(0));
    const Vec2 to = view.LocalToScreenPoint(vertical ? Vec2(0, shift) : Vec2(shift, 0));
    // Converting two points and subtracting cancels the origins, leaving only the scaled (and
    // turned) distance.
    const Vec2 step = parent ? parent->ScreenToLocalPoint(to) - parent->ScreenToLocalPoint(from) : to - from;
    moved.SetAnchoredPosition(moved.AnchoredPosition() + step);
}

} // namespace engine

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"
#include "Engine/UI/IScrollHandler.h"
#include "Engine/UI/RectF.h"

namespace engine {

class RectTransform;

// A scroll view: the content moves left and right (or, when vertical, up and down) behind the
// viewport under a drag or the wheel, and never further than to show its first or its last
// edge. Content smaller than the viewport rests at the viewport's left (or top) edge. The
// content is a child of the viewport (which carries a RectMask to clip it).
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // the scroll view's own rectangle when unset
    float scrollSensitivity = 20; // canvas units per wheel notch
    bool vertical = false; // a list that scrolls up and down

    // 0 shows the content's left (top) end, 1 its right (bottom) end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    // How much of the content is in sight along the scroll axis, up to 1 (all of it).
    float VisibleFraction() const;
    // Moves the content by `views` lengths of the viewport towards its end (negative: its
    // start), within its limits.
    void ScrollBy(float views);
    RectF ViewScreenRect() const;
    // Brings the content back within its limits after its size or the viewport's changed.
    void UpdateBounds();
    // Moves the content the least that shows `target` (a rectangle on the content) whole, or
    // its start (left, or top) when it is longer than the viewport.
    void ScrollIntoView(const RectTransform& target);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Update() override { UpdateBounds(); }
    void OnDisable() override { _dragging = false; }

private:
    struct Span {
        float min = 0;
        float max = 0;
    };

    RectTransform& View() const;
    // The content's edges along the scroll axis, in viewport units.
    Span ContentSpan() const { return SpanOf(*content); }
    Span SpanOf(const RectTransform& rect) const;
    float Along(Vec2 point) const { return vertical ? point.y : point.x; }
    Span ViewSpan() const;
    float ClampShift(Span span) const;
    // Moves the content by a distance in viewport units, then keeps it within its limits.
    void MoveContent(float shift);

    bool _dragging = false;
    float _pointerStart = 0;
    float _contentStart = 0;
};

} // namespace engine

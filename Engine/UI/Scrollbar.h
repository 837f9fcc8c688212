#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"

namespace engine {

class RectTransform;
class ScrollRect;

// A track along a horizontal scroll view: its handle shows which part of the content is in
// sight and how much of it, and dragging the handle (or anywhere on the track) moves the
// content. The handle is a child of the track, as long as the part in sight.
class Scrollbar : public Component, public IBeginDragHandler, public IDragHandler {
public:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> handle;
    float minimumHandle = 0.08f; // of the track's length, so a long content still has a handle

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    float HandleFraction() const;

    float _pointerStart = 0;
    float _positionStart = 0;
};

} // namespace engine

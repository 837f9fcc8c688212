/*
 * Turns the pointer and drag callbacks of an object into events that other code can subscribe to
 * at run time. Each override passes its event data on to the slot chosen by a Type value, and
 * Entry gives out that same slot for adding listeners, so both sides meet in one array.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"

#include <array>
#include <cstddef>

namespace engine {

// Hands the pointer events of its object to listeners set up by a layout or another
// component. While enabled it takes every one of these events, so they stop bubbling here.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // The values index _entries, from 0 for PointerDown to 5 for EndDrag, so a new kind also needs
    // a longer array and an override that raises it.
    enum class Type { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

    EventSink<PointerEventData&> Entry(Type type) { return Signal(type); }

    void OnPointerDown(PointerEventData& eventData) override { Signal(Type::PointerDown).Raise(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Signal(Type::PointerUp).Raise(eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Signal(Type::PointerClick).Raise(eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { Signal(Type::BeginDrag).Raise(eventData); }
    void OnDrag(PointerEventData& eventData) override { Signal(Type::Drag).Raise(eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Signal(Type::EndDrag).Raise(eventData); }

private:
    // The index is not checked, so `type` must be one of the declared enumerators.
    Event<PointerEventData&>& Signal(Type type) { return _entries[static_cast<std::size_t>(type)]; }

    std::array<Event<PointerEventData&>, 6> _entries;
};

} // namespace engine

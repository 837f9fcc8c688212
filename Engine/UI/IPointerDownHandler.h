#pragma once

#include "Engine/UI/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when a press starts on the object or a child without its own handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace engine

#pragma once

#include "Engine/UI/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when the press this object received ends, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace engine

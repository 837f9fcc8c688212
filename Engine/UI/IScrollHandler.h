#pragma once

#include "Engine/UI/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when the wheel turned over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

} // namespace engine

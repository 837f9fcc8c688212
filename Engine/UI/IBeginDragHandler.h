#pragma once

#include "Engine/UI/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when the pressed pointer moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace engine

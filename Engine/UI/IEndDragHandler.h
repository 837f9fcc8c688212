#pragma once

#include "Engine/UI/PointerEventData.h"

namespace engine {

// Implemented by a component that wants to know when the dragging pointer was released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine

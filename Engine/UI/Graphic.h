#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class RectTransform;

// Something drawn in a UI rectangle; a raycast target of the event system when it is active,
// enabled and marked so.
class Graphic : public Component {
public:
    Vec4 color {1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;
    // Whether the event system's ray at this screen point stops here: inside the rectangle
    // and inside every mask above it.
    bool HitTest(Vec2 screenPoint) const;

protected:
    void Awake() override;
};

} // namespace engine

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

// Clips everything below its object to its rectangle: the renderer draws nothing outside it
// and the event system hits nothing outside it (a scroll view's viewport).
class RectMask : public Component {
public:
    bool Contains(Vec2 screenPoint) const;
};

} // namespace engine

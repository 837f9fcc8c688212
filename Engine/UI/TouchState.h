#pragma once

#include "Engine/Core/Math.h"

namespace engine {

// One finger on the screen (or the held left mouse button, which counts as one).
struct TouchState {
    int fingerId = 0;
    Vec2 position {0, 0}; // screen pixels
    Vec2 deltaPosition {0, 0}; // movement during the current frame
};

} // namespace engine

#pragma once

#include "Engine/Core/Math.h"

namespace engine {
class World;
}

namespace kelo {

// The frame's pointer state as the screen's event system keeps it; a screen without an event
// system has no pointer and no touches.
class PointerInput {
public:
    // The primary pointer (the first touch on a touch screen), screen pixels, y up.
    static engine::Vec3 Position(const engine::World& world);
    static int TouchCount(const engine::World& world);
};

} // namespace kelo

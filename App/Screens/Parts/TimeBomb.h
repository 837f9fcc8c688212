#pragma once

#include "App/Screens/Parts/WorldScale.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Template.h"

namespace kelo {

// The time attack's bomb: a dark ball with a short fuse whose spark pulses, lying on the desk
// and ticking from the moment it is placed until it is removed.
class TimeBomb {
public:
    static constexpr float kRadius = 16; // millimetres
    static constexpr const char* kName = "Bomb";

    // Resting on a surface at `ground` (millimetres, the ball's lowest point).
    static engine::Template Template(WorldScale scale, engine::Vec3 ground);
};

} // namespace kelo

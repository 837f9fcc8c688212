#pragma once

#include "Engine/Core/Math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder };

// The geometry of one collider in its object's frame, in world units. Capsules and cylinders
// stand along the local y axis; a capsule's height includes its caps.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center {0, 0, 0};
    Vec3 size {1, 1, 1}; // box: full extents
    float radius = 0.5f;
    float height = 1;
};

} // namespace engine

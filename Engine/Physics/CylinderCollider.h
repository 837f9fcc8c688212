#pragma once

#include "Engine/Physics/UprightCollider.h"

namespace engine {

// Stands along the object's y axis.
class CylinderCollider final : public UprightCollider<ShapeKind::Cylinder> {
public:
    using UprightCollider::UprightCollider;
};

} // namespace engine

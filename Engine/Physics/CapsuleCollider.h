#pragma once

#include "Engine/Physics/UprightCollider.h"

namespace engine {

// Stands along the object's y axis; the height includes both caps.
class CapsuleCollider final : public UprightCollider<ShapeKind::Capsule> {
public:
    using UprightCollider::UprightCollider;
};

} // namespace engine

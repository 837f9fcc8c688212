/*
 * Describes a ball by its radius alone. A new radius is reported through Changed, and Shape builds
 * a fresh ColliderShape from the current value on each call.
 */
#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f)
        : _radius(radius)
    {
    }

    float Radius() const { return _radius; }
    void SetRadius(float radius)
    {
        _radius = radius;
        Changed();
    }

    ColliderShape Shape() const override
    {
        ColliderShape shape;
        shape.kind = ShapeKind::Sphere;
        shape.radius = _radius;
        return shape;
    }

private:
    float _radius;
};

} // namespace engine

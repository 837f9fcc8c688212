#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

// Stands along the object's y axis; the height includes both caps.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider(float radius = 0.5f, float height = 2)
        : _radius(radius)
        , _height(height)
    {
    }

    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetDimensions(float radius, float height)
    {
        _radius = radius;
        _height = height;
        Changed();
    }

    ColliderShape Shape() const override
    {
        ColliderShape shape;
        shape.kind = ShapeKind::Capsule;
        shape.radius = _radius;
        shape.height = _height;
        return shape;
    }

private:
    float _radius;
    float _height;
};

} // namespace engine

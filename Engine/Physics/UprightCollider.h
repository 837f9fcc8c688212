#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

// A round shape standing along the object's y axis, given by its radius and height.
template <ShapeKind Kind> class UprightCollider : public Collider {
public:
    UprightCollider(float radius = 0.5f, float height = 2)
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
        shape.kind = Kind;
        shape.radius = _radius;
        shape.height = _height;
        return shape;
    }

private:
    float _radius;
    float _height;
};

} // namespace engine

/*
 * Holds the size of a box collider, a unit cube by default, hands it out as a ColliderShape and
 * calls Changed when a new size is set.
 */
#pragma once

#include "Engine/Physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1, 1, 1))
        : _size(size)
    {
    }

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size)
    {
        _size = size;
        Changed();
    }

    ColliderShape Shape() const override
    {
        ColliderShape shape;
        shape.kind = ShapeKind::Box;
        shape.size = _size;
        return shape;
    }

private:
    Vec3 _size;
};

} // namespace engine

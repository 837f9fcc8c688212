#pragma once

#include "Engine/Core/ObjectRegistry.h"
#include "Engine/Physics/Bullet/ShapeSet.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

namespace engine {
class Collider;
}

namespace engine::physics {

// The solid colliders of one object that belong to no body, or one trigger collider. Either
// takes its object's pose before every step (so a layout may move a desk or a drop zone).
class StaticBody {
public:
    StaticBody(btCollisionWorld& world, const ObjectRegistry& registry, const GameObject& object,
        const std::vector<Collider*>& colliders, bool trigger, ObjectId bodyOwner);
    ~StaticBody();
    StaticBody(const StaticBody&) = delete;
    StaticBody& operator=(const StaticBody&) = delete;

    const ShapeSet& Shapes() const { return _shapes; }
    void BeforeStep();

private:
    btCollisionWorld& _world;
    const ObjectRegistry& _registry;
    ShapeSet _shapes;
    btCollisionObject _object;
};

} // namespace engine::physics

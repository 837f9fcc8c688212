#pragma once

#include "Engine/Core/ObjectId.h"
#include "Engine/Physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <memory>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::physics {

// One collider's geometry as a Bullet shape, its dimensions scaled by its object's scale and
// its margin kept small for centimetre-sized bodies.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider);

// The colliders of one body gathered into a compound in the body's frame. Bullet's user data
// of the body's collision object points at it: `objects[i]` is the object of child i.
struct ShapeSet {
    std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<ObjectId> objects;
    ObjectId owner; // the object of the body
    bool trigger = false;

    bool Empty() const { return children.empty(); }
    // The object of the collider that made the contact's child shape.
    ObjectId ObjectOfChild(int index) const;
    void Add(const Collider& collider, const btTransform& ownerPose);
};

// A kinematic Rigidbody below an articulation link (a payload a gripper holds) is no body of
// its own: its colliders ride in the link's, so that what the link carries meets the desk and
// other bodies as the link itself does, instead of passing through them.
bool IsCarried(const Rigidbody& rigidbody);
// The live, solid colliders of `owner` and of its descendants without a body of their own.
std::vector<Collider*> SolidCollidersOf(const GameObject& owner);
// The live Rigidbody or ArticulationBody that a collider on `object` belongs to: the nearest
// on it or above it. Null for a static collider.
const GameObject* BodyObjectOf(const GameObject& object);

} // namespace engine::physics

/*
 * Builds Bullet shapes from colliders and settles which body each collider belongs to. HasLiveBody
 * is the shared test for ownership: CollectSolid walks down and stops at it, BodyObjectOf walks up
 * and stops at it, and so the two agree. Changing one walk without the other would put a collider
 * in two bodies or in none. ShapeSet::Add then places each shape in the body's compound.
 */
#include "Engine/Physics/Bullet/ShapeSet.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Engine/Physics/Bullet/Convert.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Bullet's default margin (4 cm) is larger than a brick; a millimetre at most, and never more
// than a fifth of the smallest dimension (boxes and cylinders keep it inside their extents).
constexpr float kMaximumMargin = 0.001f;

constexpr int kCylinderSides = 48;

float MarginFor(float smallestHalfExtent)
{
    // A half extent of 0.016 gives 0.0032, cut to 0.001; a half extent of 0.004 gives 0.0008,
    // which stands.
    return std::min(kMaximumMargin, 0.2f * smallestHalfExtent);
}

bool HasLiveBody(const GameObject& object)
{
    const auto* rigidbody = object.GetComponent<Rigidbody>();
    const auto* articulation = object.GetComponent<ArticulationBody>();
    // A carried Rigidbody does not count, which lets both walks pass through it to the link that
    // holds it.
    return (rigidbody && rigidbody->IsActiveAndEnabled() && !IsCarried(*rigidbody))
        || (articulation && articulation->IsActiveAndEnabled());
}

void CollectSolid(const GameObject& object, std::vector<Collider*>& found)
{
    for (Collider* collider : object.GetComponents<Collider>())
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger())
            found.push_back(collider);
    // The owner itself is not tested, only its children, since it normally has the live body. An
    // inactive child or one with its own body ends the walk for its whole subtree.
    for (const GameObject* child : object.Children())
        if (child->ActiveInHierarchy() && !HasLiveBody(*child))
            CollectSolid(*child, found);
}

} // namespace

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider)
{
    const ColliderShape shape = collider.Shape();
    // The absolute value lets a mirrored object, with a negative scale, keep positive dimensions.
    const Vec3 scale = glm::abs(collider.GetTransform().LossyScale());
    // Round shapes cannot be stretched unevenly, so the larger of the two horizontal scales is
    // used. With scale (1, 2, 3) a radius of 0.5 becomes 1.5.
    const float radialScale = std::max(scale.x, scale.z);
    std::unique_ptr<btCollisionShape> made;
    switch (shape.kind) {
    case ShapeKind::Box: {
        const Vec3 half = glm::abs(shape.size * scale) * 0.5f;
        const float margin = MarginFor(std::min({half.x, half.y, half.z}));
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        box->setMargin(margin);
        made = std::move(box);
        break;
    }
    case ShapeKind::Sphere:
        made = std::make_unique<btSphereShape>(shape.radius * std::max(radialScale, scale.y));
        break;
    case ShapeKind::Capsule: {
        const float radius = shape.radius * radialScale;
        // Bullet's capsule height runs between the cap centres, while the collider's includes the
        // caps: height 2 and radius 0.5 leave 1. A capsule shorter than its diameter clamps to 0
        // and becomes a sphere.
        const float straight = std::max(0.0f, shape.height * scale.y - 2 * radius);
        made = std::make_unique<btCapsuleShape>(radius, straight);
        break;
    }
    case ShapeKind::Cylinder: {
        // Bullet's implicit cylinder bounces and sinks at this size: a hull of two rings, pulled
        // in by its margin so that the rounded hull has the cylinder's size.
        const float radius = shape.radius * radialScale;
        const float half = shape.height * scale.y * 0.5f;
        // For radius 0.01 and half height 0.02 the margin is 0.001 * 0.2 = 0.0002. The rings then
        // lie at radius 0.0098 and height 0.0198, and the margin brings the hull back to full
        // size.
        const float margin = MarginFor(std::min(radius, half)) * 0.2f;
        auto hull = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < kCylinderSides; ++i) {
            const float angle = 2 * SIMD_PI * static_cast<float>(i) / kCylinderSides;
            const float x = (radius - margin) * std::cos(angle);
            const float z = (radius - margin) * std::sin(angle);
            // The false puts off updating the bounds for each point; the single recalcLocalAabb
            // after the loop does it for all 96.
            hull->addPoint(btVector3(x, half - margin, z), false);
            hull->addPoint(btVector3(x, -(half - margin), z), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(margin);
        made = std::move(hull);
        break;
    }
    }
    return made;
}

ObjectId ShapeSet::ObjectOfChild(int index) const
{
    // Bullet may report a child index that is not valid, such as -1. The first object then stands
    // in, and an empty set gives a default id.
    if (index >= 0 && index < static_cast<int>(objects.size()))
        return objects[static_cast<std::size_t>(index)];
    return objects.empty() ? ObjectId {} : objects.front();
}

void ShapeSet::Add(const Collider& collider, const btTransform& ownerPose)
{
    const Transform& transform = collider.GetTransform();
    // The centre uses the signed scale, unlike the dimensions, so mirroring an object also moves
    // an off-centre collider to the other side.
    const Vec3 center = collider.Center() * transform.LossyScale();
    const btTransform colliderPose = WorldPose(transform) * btTransform(btQuaternion::getIdentity(), ToBullet(center));
    // The compound keeps only a raw pointer, so `children` owns the shape. Compound, `children`
    // and `objects` must grow together, because a child index from a contact is used directly in
    // `objects`.
    children.push_back(MakeShape(collider));
    compound->addChildShape(ownerPose.inverse() * colliderPose, children.back().get());
    objects.push_back(collider.GetGameObject().Id());
}

bool IsCarried(const Rigidbody& rigidbody)
{
    if (!rigidbody.IsKinematic())
        return false;
    // The search begins at the parent, so an ArticulationBody on the same object does not make the
    // Rigidbody carried.
    for (const GameObject* node = rigidbody.GetGameObject().Parent(); node != nullptr; node = node->Parent())
        if (const auto* body = node->GetComponent<ArticulationBody>(); body && body->IsActiveAndEnabled())
            return true;
    return false;
}

std::vector<Collider*> SolidCollidersOf(const GameObject& owner)
{
    std::vector<Collider*> found;
    CollectSolid(owner, found);
    return found;
}

const GameObject* BodyObjectOf(const GameObject& object)
{
    for (const GameObject* node = &object; node != nullptr; node = node->Parent())
        if (HasLiveBody(*node))
            return node;
    return nullptr;
}

} // namespace engine::physics

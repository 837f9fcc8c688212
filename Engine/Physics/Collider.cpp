/*
 * Every change to a collider, being enabled or disabled included, ends in Changed, which hands the
 * collider to the scene of its World's physics and does nothing when none is installed.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Physics/Bullet/PhysicsScene.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace engine {

void Collider::SetCenter(Vec3 center)
{
    _center = center;
    Changed();
}

void Collider::SetTrigger(bool trigger)
{
    _trigger = trigger;
    Changed();
}

void Collider::Changed()
{
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Scene().ColliderChanged(*this);
}

void Collider::OnEnable()
{
    Changed();
}

void Collider::OnDisable()
{
    Changed();
}

} // namespace engine

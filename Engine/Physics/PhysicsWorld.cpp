/*
 * Forwards gravity and stepping to the PhysicsScene it owns, and occupies its World's physics slot
 * through a Connection.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/World.h"
#include "Engine/Physics/Bullet/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld(World& world)
    : _scene(std::make_unique<PhysicsScene>(world.SharedObjects()))
{
    _installation = world.Systems().physics.Install(*this);
}

PhysicsWorld::~PhysicsWorld()
{
    // Released while the scene still exists, so Of cannot find an object whose scene is already
    // gone.
    _installation.Reset();
}

PhysicsWorld* PhysicsWorld::Of(const World& world)
{
    // Null both for an empty slot and for one that holds another kind of IPhysicsSystem.
    return dynamic_cast<PhysicsWorld*>(world.Systems().physics.Get());
}

Vec3 PhysicsWorld::Gravity() const
{
    return _scene->Gravity();
}

void PhysicsWorld::SetGravity(Vec3 gravity)
{
    _scene->SetGravity(gravity);
}

void PhysicsWorld::Simulate(float seconds)
{
    _scene->Step(seconds);
}

void PhysicsWorld::DeliverTriggers()
{
    _scene->DeliverTriggers();
}

void PhysicsWorld::Step(float seconds)
{
    Simulate(seconds);
    DeliverTriggers();
}

} // namespace engine

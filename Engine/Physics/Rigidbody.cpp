/*
 * Holds a body's settings and passes changes to the physics scene of its world, if there is one.
 * Velocities live in two places: Bullet's body has the current ones while it is simulated and
 * dynamic, and the stored fields serve otherwise and seed a newly built body.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Core/World.h"

#include "Engine/Physics/Bullet/PhysicsScene.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsScene* SceneOf(const Component& component)
{
    PhysicsWorld* physics = PhysicsWorld::Of(component.GetWorld());
    return physics ? &physics->Scene() : nullptr;
}

} // namespace

void Rigidbody::SetMass(float mass)
{
    _mass = mass;
    if (PhysicsScene* scene = SceneOf(*this))
        scene->RigidbodyChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic)
{
    if (kinematic == _kinematic)
        return;
    // The flag must change before the scene is told, since KinematicChanged reads it to choose
    // between switching and rebuilding.
    _kinematic = kinematic;
    _velocity = Vec3(0);
    _angularVelocity = Vec3(0);
    if (PhysicsScene* scene = SceneOf(*this))
        scene->KinematicChanged(*this);
}

Vec3 Rigidbody::Velocity() const
{
    PhysicsScene* scene = SceneOf(*this);
    const physics::SimulatedBody* body = scene ? scene->BodyOf(*this) : nullptr;
    // A kinematic body reports the stored value, not the velocity Bullet derives from its moves.
    return body && !_kinematic ? physics::FromBullet(body->Body().getLinearVelocity()) : _velocity;
}

Vec3 Rigidbody::AngularVelocity() const
{
    PhysicsScene* scene = SceneOf(*this);
    const physics::SimulatedBody* body = scene ? scene->BodyOf(*this) : nullptr;
    return body && !_kinematic ? physics::FromBullet(body->Body().getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetVelocity(Vec3 velocity)
{
    PhysicsScene* scene = SceneOf(*this);
    physics::SimulatedBody* body = scene ? scene->BodyOf(*this) : nullptr;
    if (_kinematic)
        return;
    // Storing the value matters when no Bullet body exists yet, as just after a payload is
    // released: the next rebuild starts from it.
    _velocity = velocity;
    GetWorld().Frames().RequestFrame();
    if (body != nullptr) {
        body->Body().setLinearVelocity(physics::ToBullet(velocity));
        // A sleeping body would not move on a new velocity alone, so it is woken.
        body->Body().activate(true);
    }
}

void Rigidbody::SetAngularVelocity(Vec3 velocity)
{
    PhysicsScene* scene = SceneOf(*this);
    physics::SimulatedBody* body = scene ? scene->BodyOf(*this) : nullptr;
    if (_kinematic)
        return;
    _angularVelocity = velocity;
    GetWorld().Frames().RequestFrame();
    if (body != nullptr) {
        body->Body().setAngularVelocity(physics::ToBullet(velocity));
        body->Body().activate(true);
    }
}

void Rigidbody::OnEnable()
{
    if (PhysicsScene* scene = SceneOf(*this))
        scene->RigidbodyChanged(*this);
}

void Rigidbody::OnDisable()
{
    // One report serves both cases, because the scene checks whether the component is enabled when
    // it rebuilds.
    OnEnable();
}

} // namespace engine

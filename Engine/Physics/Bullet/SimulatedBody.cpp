/*
 * Runs one Rigidbody as a Bullet body and carries poses between it and its object. Construction
 * gathers the colliders, centres the body frame on them and puts the body into the world. Around a
 * step, BeforeStep feeds the object's pose to a kinematic body and AfterStep writes a dynamic
 * body's result back. Both go through `_center`, the offset between the object's frame and
 * Bullet's, so it must be known before the final shapes are placed.
 */
#include "Engine/Physics/Bullet/SimulatedBody.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Bullet/CollisionGroups.h"
#include "Engine/Physics/Bullet/Convert.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"

namespace engine::physics {
namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) would put a sliding brick to sleep.
constexpr float kSleepLinear = 0.005f;
constexpr float kSleepAngular = 0.05f;

} // namespace

// A mass of zero or less becomes 1, because Bullet takes zero mass to mean immovable. The given
// velocities are used only when the body starts out dynamic.
SimulatedBody::SimulatedBody(btDiscreteDynamicsWorld& world, const ObjectRegistry& registry, const Rigidbody& rigidbody,
    Vec3 velocity, Vec3 angularVelocity)
    : _world(world)
    , _registry(registry)
    , _mass(rigidbody.Mass() > 0 ? rigidbody.Mass() : 1.0f)
    , _inertia(0, 0, 0)
    , _kinematic(rigidbody.IsKinematic())
    , _center(btTransform::getIdentity())
{
    const GameObject& object = rigidbody.GetGameObject();
    const auto colliders = SolidCollidersOf(object);
    // Bullet's body frame is the centre of mass: the middle of the colliders.
    ShapeSet probe;
    for (const Collider* collider : colliders)
        probe.Add(*collider, WorldPose(object.GetTransform()));
    if (!probe.Empty()) {
        btVector3 low, high;
        // The probe's shapes lie in the object's frame, so the middle of their bounds is the
        // centre in that frame: bounds from 0 to 2 along x put it at x = 1. Without colliders it
        // stays at the object's origin.
        probe.compound->getAabb(btTransform::getIdentity(), low, high);
        _center = btTransform(btQuaternion::getIdentity(), (low + high) * 0.5f);
    }
    const btTransform pose = BodyPose(object);
    _shapes.owner = object.Id();
    for (const Collider* collider : colliders)
        _shapes.Add(*collider, pose);
    // A body without colliders gets a small inertia instead, 0.0002 per axis for a mass of 2,
    // since Bullet reads a zero component as no rotation about that axis.
    if (!_shapes.Empty())
        _shapes.compound->calculateLocalInertia(_mass, _inertia);
    else
        _inertia = btVector3(1, 1, 1) * (_mass * 1e-4f);

    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _shapes.compound.get(), _inertia);
    info.m_startWorldTransform = pose;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    _body = std::make_unique<btRigidBody>(info);
    // TriggerTracker reads this pointer back from contacts, so `_shapes` must stay at its address
    // while the body is in the world.
    _body->setUserPointer(&_shapes);
    if (_kinematic) {
        _body->setMassProps(0, btVector3(0, 0, 0));
        _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        _body->setLinearVelocity(ToBullet(velocity));
        _body->setAngularVelocity(ToBullet(angularVelocity));
    }
    Insert();
}

SimulatedBody::~SimulatedBody()
{
    _world.removeRigidBody(_body.get());
}

void SimulatedBody::Insert()
{
    const CollisionGroup& group = _kinematic ? kKinematicGroup : kDynamicGroup;
    _world.addRigidBody(_body.get(), group.group, group.mask);
}

btTransform SimulatedBody::BodyPose(const GameObject& object) const
{
    return WorldPose(object.GetTransform()) * _center;
}

void SimulatedBody::TakeObjectPose()
{
    if (auto* object = dynamic_cast<GameObject*>(_registry.Resolve(_shapes.owner))) {
        const btTransform pose = BodyPose(*object);
        _body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the difference between these two
        // transforms; setting both keeps a switch of mode from looking like a sudden move.
        _body->setInterpolationWorldTransform(pose);
    }
}

void SimulatedBody::SetKinematic(bool kinematic)
{
    if (kinematic == _kinematic)
        return;
    // The collision group and mask are fixed when a body is added, so a change of mode has to take
    // it out and insert it again.
    _world.removeRigidBody(_body.get());
    _kinematic = kinematic;
    const btVector3 zero(0, 0, 0);
    _body->setLinearVelocity(zero);
    _body->setAngularVelocity(zero);
    _body->setInterpolationLinearVelocity(zero);
    _body->setInterpolationAngularVelocity(zero);
    _body->clearForces();
    TakeObjectPose();
    if (kinematic) {
        _body->setMassProps(0, zero);
        _body->setCollisionFlags(_body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        _body->setCollisionFlags(_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setMassProps(_mass, _inertia);
        _body->updateInertiaTensor();
        // A plain setActivationState is ignored while deactivation is disabled, so the state has
        // to be forced for the body to be able to sleep again.
        _body->forceActivationState(ACTIVE_TAG);
        _body->setDeactivationTime(0);
    }
    Insert();
}

void SimulatedBody::BeforeStep()
{
    if (!_kinematic)
        return;
    // Only the world transform changes here, so a move of 0.02 before a step of 0.01 s gives the
    // body a speed of 2.
    if (auto* object = dynamic_cast<GameObject*>(_registry.Resolve(_shapes.owner)))
        _body->setWorldTransform(BodyPose(*object));
}

void SimulatedBody::AfterStep()
{
    // A sleeping body has not moved, so its object's transform is left untouched.
    if (_kinematic || !_body->isActive())
        return;
    if (auto* object = dynamic_cast<GameObject*>(_registry.Resolve(_shapes.owner)))
        SetWorldPose(object->GetTransform(), _body->getWorldTransform() * _center.inverse());
}

} // namespace engine::physics

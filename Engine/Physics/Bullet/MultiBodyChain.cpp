/*
 * Builds a Bullet multibody from a hierarchy of ArticulationBody components and keeps it in step
 * with their game objects. The constructor flattens the hierarchy into arrays that share one
 * index, where body 0 is the fixed base and body i is Bullet link i - 1. Around each simulation
 * step, BeforeStep moves the base and loads the drives, and AfterStep copies the link poses back
 * to the objects. Components and objects are looked up by id at each use, so one that has gone is
 * skipped.
 */
#include "Engine/Physics/Bullet/MultiBodyChain.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Engine/Physics/Bullet/CollisionGroups.h"
#include "Engine/Physics/Bullet/Convert.h"
#include "Engine/Physics/Collider.h"

#include <algorithm>

namespace engine::physics {
namespace {

// The fastest the drive asks a joint to turn, whatever its error.
constexpr float kMaximumDriveSpeed = 4 * SIMD_PI;

// Walks depth first, so a parent gets a lower index than its links, which Bullet needs because it
// works through links in index order. An object without a live body hands its own parent index
// down, so bodies below it join the nearest live one above. The root gets parent -1.
void CollectLinks(
    const GameObject& object, int parent, std::vector<const ArticulationBody*>& bodies, std::vector<int>& parents)
{
    int here = parent;
    if (const auto* body = object.GetComponent<ArticulationBody>(); body && body->IsActiveAndEnabled()) {
        bodies.push_back(body);
        parents.push_back(parent);
        here = static_cast<int>(bodies.size()) - 1;
    }
    for (const GameObject* child : object.Children())
        if (child->ActiveInHierarchy())
            CollectLinks(*child, here, bodies, parents);
}

} // namespace

MultiBodyChain::MultiBodyChain(btMultiBodyDynamicsWorld& world, const ObjectRegistry& registry,
    const ArticulationBody& root, const std::unordered_map<ObjectId, JointState>& kept)
    : _world(world)
    , _registry(registry)
{
    std::vector<const ArticulationBody*> bodies;
    std::vector<int> parents;
    CollectLinks(root.GetGameObject(), -1, bodies, parents);
    const int links = static_cast<int>(bodies.size()) - 1;

    std::vector<btTransform> poses;
    for (const ArticulationBody* body : bodies) {
        _bodies.push_back(body->Id());
        _objects.push_back(body->GetGameObject().Id());
        poses.push_back(WorldPose(body->GetTransform()));
    }

    // Bullet puts each link's frame at its centre of mass: the middle of its colliders.
    _centers.assign(bodies.size(), btVector3(0, 0, 0));
    // The base is left out: its centre stays zero, so its frame is the object's own. A link
    // without solid colliders keeps zero too. Bounds from y = 0 to y = 2 give a centre at y = 1.
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        ShapeSet probe;
        for (const Collider* collider : SolidCollidersOf(bodies[i]->GetGameObject()))
            probe.Add(*collider, poses[i]);
        if (probe.Empty())
            continue;
        btVector3 low, high;
        probe.compound->getAabb(btTransform::getIdentity(), low, high);
        _centers[i] = (low + high) * 0.5f;
    }

    // Mass 0 and the fixed flag hold the base wherever it is put; the last argument turns off
    // sleeping.
    _multiBody = std::make_unique<btMultiBody>(links, 0, btVector3(0, 0, 0), true, false);
    _multiBody->setBaseWorldTransform(poses[0]);
    _multiBody->setHasSelfCollision(false);
    for (int i = 1; i <= links; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const ArticulationBody& body = *bodies[index];
        const auto parent = static_cast<std::size_t>(parents[index]);
        // The pose of the link in its parent's frame at joint position 0.
        const btTransform relative = poses[parent].inverse() * poses[index];
        // The floor keeps mass and inertia above zero even for a mass of zero or less. A link
        // without colliders uses the small inertia below: a mass of 0.1 gives 0.00001 about each
        // axis.
        const float mass = std::max(body.Mass(), 1e-4f);
        btVector3 inertia = btVector3(1, 1, 1) * (mass * 1e-4f);
        ShapeSet probe;
        for (const Collider* collider : SolidCollidersOf(body.GetGameObject()))
            probe.Add(*collider, CenterPose(index, poses[index]));
        if (!probe.Empty())
            probe.compound->calculateLocalInertia(mass, inertia);
        // An axis near zero length cannot be normalized, so it falls back to z.
        btVector3 axis = ToBullet(body.JointAxis());
        axis = axis.fuzzyZero() ? btVector3(0, 0, 1) : axis.normalized();
        // Link and parent numbers drop by one because the base is not a link: parent 0 becomes -1,
        // which means the base. Bullet wants the rotation from parent to link, hence the inverse.
        // The pivot is the object's origin, given first from the parent's centre of mass and then
        // on to this link's centre.
        _multiBody->setupRevolute(i - 1, mass, inertia, parents[index] - 1, relative.getRotation().inverse(), axis,
            relative.getOrigin() - _centers[parent], _centers[index], true);
    }
    // Must follow the last setupRevolute, since it sizes the multibody's buffers for all the
    // links.
    _multiBody->finalizeMultiDof();
    _world.addMultiBody(_multiBody.get());

    for (std::size_t i = 0; i < bodies.size(); ++i)
        AddCollider(static_cast<int>(i) - 1, *bodies[i], CenterPose(i, poses[i]));

    bool moved = false;
    for (int i = 1; i <= links; ++i) {
        const ArticulationBody& body = *bodies[static_cast<std::size_t>(i)];
        // States are matched by component id, so a link that was not in the earlier build starts
        // at joint position 0.
        if (auto found = kept.find(body.Id()); found != kept.end()) {
            _multiBody->setJointPos(i - 1, found->second.position);
            _multiBody->setJointVel(i - 1, found->second.velocity);
            moved = true;
        }
        const ArticulationDrive& drive = body.Drive();
        auto limit = std::make_unique<LookaheadJointLimit>(
            _multiBody.get(), i - 1, drive.lowerLimit * SIMD_RADS_PER_DEG, drive.upperLimit * SIMD_RADS_PER_DEG);
        _world.addMultiBodyConstraint(limit.get());
        _limits.push_back(std::move(limit));
        auto motor = std::make_unique<btMultiBodyJointMotor>(_multiBody.get(), i - 1, 0, 0, 0);
        motor->setRhsClamp(kMaximumDriveSpeed);
        _world.addMultiBodyConstraint(motor.get());
        _motors.push_back(std::move(motor));
    }
    // Restored joints turn the links away from the poses their objects had during the build, so
    // the objects must be written as well. Otherwise the objects already show joint position 0 and
    // only the colliders need placing.
    if (moved) {
        WritePoses();
    } else {
        _multiBody->forwardKinematics(_scratchRotations, _scratchOrigins);
        _multiBody->updateCollisionObjectWorldTransforms(_scratchRotations, _scratchOrigins);
    }
}

void MultiBodyChain::PlaceJoint(std::size_t body, float radians)
{
    if (body == 0 || body >= _bodies.size())
        return;
    // The root's object may have moved since the last step, and the links are placed relative to
    // the base.
    FollowRoot();
    _multiBody->setJointPos(static_cast<int>(body) - 1, radians);
    _multiBody->setJointVel(static_cast<int>(body) - 1, 0);
    WritePoses();
}

void MultiBodyChain::ReturnToZero()
{
    for (int link = 0; link < _multiBody->getNumLinks(); ++link) {
        _multiBody->setJointPos(link, 0);
        _multiBody->setJointVel(link, 0);
    }
    FollowRoot();
    WritePoses();
}

void MultiBodyChain::FollowRoot()
{
    // If the root's object is gone, the base keeps its last pose.
    if (auto* root = dynamic_cast<GameObject*>(_registry.Resolve(_objects[0])))
        _multiBody->setBaseWorldTransform(WorldPose(root->GetTransform()));
}

void MultiBodyChain::WritePoses()
{
    // Has to run first: it fills the cached link transforms that WriteObjects reads.
    _multiBody->forwardKinematics(_scratchRotations, _scratchOrigins);
    _multiBody->updateCollisionObjectWorldTransforms(_scratchRotations, _scratchOrigins);
    WriteObjects();
}

void MultiBodyChain::WriteObjects()
{
    // Parents come before children, so moving a parent's object cannot disturb a link pose already
    // written. The cached pose is that of the centre of mass, and shifting by minus the centre
    // leads back to the object's origin.
    for (std::size_t i = 1; i < _objects.size(); ++i)
        if (auto* object = dynamic_cast<GameObject*>(_registry.Resolve(_objects[i])))
            SetWorldPose(object->GetTransform(),
                _multiBody->getLink(static_cast<int>(i) - 1).m_cachedWorldTransform
                    * btTransform(btQuaternion::getIdentity(), -_centers[i]));
}

btTransform MultiBodyChain::CenterPose(std::size_t body, const btTransform& objectPose) const
{
    return objectPose * btTransform(btQuaternion::getIdentity(), _centers[body]);
}

void MultiBodyChain::AddCollider(int link, const ArticulationBody& body, const btTransform& pose)
{
    auto shapes = std::make_unique<ShapeSet>();
    shapes->owner = body.GetGameObject().Id();
    for (const Collider* collider : SolidCollidersOf(body.GetGameObject()))
        shapes->Add(*collider, pose);
    // A body without solid colliders adds nothing, so _shapes and _colliders may be shorter than
    // _bodies and cannot be indexed by body.
    if (shapes->Empty())
        return;
    auto collider = std::make_unique<btMultiBodyLinkCollider>(_multiBody.get(), link);
    collider->setCollisionShape(shapes->compound.get());
    collider->setWorldTransform(pose);
    collider->setUserPointer(shapes.get());
    // A sleeping link would no longer feel gravity; the arm is always driven anyway.
    collider->setActivationState(DISABLE_DEACTIVATION);
    const CollisionGroup& group = link < 0 ? kStaticGroup : kDynamicGroup;
    _world.addCollisionObject(collider.get(), group.group, group.mask);
    if (link < 0)
        _multiBody->setBaseCollider(collider.get());
    else
        _multiBody->getLink(link).m_collider = collider.get();
    // Bullet holds raw pointers to both, so they must live as long as the chain; moving the owners
    // into the vectors leaves the addresses unchanged.
    _shapes.push_back(std::move(shapes));
    _colliders.push_back(std::move(collider));
}

MultiBodyChain::~MultiBodyChain()
{
    // Constraints point at the multibody and colliders are tied to it, so they leave the world
    // before it does. The world must still exist here.
    for (auto& motor : _motors)
        _world.removeMultiBodyConstraint(motor.get());
    for (auto& limit : _limits)
        _world.removeMultiBodyConstraint(limit.get());
    for (auto& collider : _colliders)
        _world.removeCollisionObject(collider.get());
    _world.removeMultiBody(_multiBody.get());
}

MultiBodyChain::JointState MultiBodyChain::Joint(std::size_t body) const
{
    if (body == 0 || body >= _bodies.size())
        return {};
    const int link = static_cast<int>(body) - 1;
    return {static_cast<float>(_multiBody->getJointPos(link)), static_cast<float>(_multiBody->getJointVel(link))};
}

std::unordered_map<ObjectId, MultiBodyChain::JointState> MultiBodyChain::JointStates() const
{
    std::unordered_map<ObjectId, JointState> states;
    for (std::size_t i = 1; i < _bodies.size(); ++i)
        states[_bodies[i]] = Joint(i);
    return states;
}

std::vector<const ShapeSet*> MultiBodyChain::Shapes() const
{
    std::vector<const ShapeSet*> shapes;
    for (const auto& set : _shapes)
        shapes.push_back(set.get());
    return shapes;
}

// Needs `seconds` above zero, as the velocity bounds are divided by it.
void MultiBodyChain::BeforeStep(float seconds)
{
    FollowRoot();
    for (std::size_t i = 1; i < _bodies.size(); ++i) {
        const auto* body = dynamic_cast<const ArticulationBody*>(_registry.Resolve(_bodies[i]));
        if (body == nullptr)
            continue;
        const ArticulationDrive& drive = body->Drive();
        const int link = static_cast<int>(i) - 1;
        const btScalar lower = drive.lowerLimit * SIMD_RADS_PER_DEG;
        const btScalar upper = drive.upperLimit * SIMD_RADS_PER_DEG;
        btMultiBodyJointLimitConstraint& limit = *_limits[i - 1];
        limit.setLowerBound(lower);
        limit.setUpperBound(upper);
        // The limit constraint alone gives way to a drive pushing into it, so the drive never
        // aims past a limit: neither its target, nor the place its velocity would reach.
        const btScalar target = std::max(lower, std::min(drive.target * SIMD_RADS_PER_DEG, upper));
        // The motor divides the position error by the step length, so this factor makes stiffness
        // a rate per second: 20 with a step of 0.02 gives 0.4, closing 0.4 of the gap in one step.
        const btScalar kp = drive.stiffness * seconds;
        const btScalar kd = std::clamp(drive.damping, 0.0f, 1.0f);
        btScalar velocity = drive.targetVelocity * SIMD_RADS_PER_DEG;
        // With a damping of 0 the motor takes nothing from the target velocity, and the division
        // below would be by zero.
        if (kd > 0) {
            const btScalar q = _multiBody->getJointPos(link);
            // Where the joint would end the step without any target velocity; the velocity may
            // only use up what is left to either limit. With q = 0.9, target and upper limit 1, kp
            // = 0.4, kd = 1 and a step of 0.02, reach is 0.94, so at most 0.06 / 0.02 = 3 radians
            // per second remain.
            const btScalar reach = q + kp * (target - q) + (1 - kd) * _multiBody->getJointVel(link) * seconds;
            velocity = std::max((lower - reach) / (kd * seconds), std::min(velocity, (upper - reach) / (kd * seconds)));
        }
        btMultiBodyJointMotor& motor = *_motors[i - 1];
        motor.setPositionTarget(target, kp);
        motor.setVelocityTarget(velocity, kd);
        // An impulse is torque times time: 10 newton metres over 0.02 seconds allow 0.2.
        motor.setMaxAppliedImpulse(drive.forceLimit * seconds);
    }
}

void MultiBodyChain::AfterStep()
{
    _multiBody->forwardKinematics(_scratchRotations, _scratchOrigins);
    WriteObjects();
}

} // namespace engine::physics

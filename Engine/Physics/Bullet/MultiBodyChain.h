#pragma once

#include "Engine/Core/ObjectRegistry.h"
#include "Engine/Physics/Bullet/LookaheadJointLimit.h"
#include "Engine/Physics/Bullet/ShapeSet.h"

#include <BulletDynamics/Featherstone/btMultiBody.h>
#include <BulletDynamics/Featherstone/btMultiBodyDynamicsWorld.h>
#include <BulletDynamics/Featherstone/btMultiBodyJointLimitConstraint.h>
#include <BulletDynamics/Featherstone/btMultiBodyJointMotor.h>
#include <BulletDynamics/Featherstone/btMultiBodyLinkCollider.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class ArticulationBody;
}

namespace engine::physics {

// One articulated chain: a fixed base (the root ArticulationBody) and a revolute link per
// ArticulationBody below it, each with a limit and a position drive.
class MultiBodyChain {
public:
    struct JointState {
        float position = 0;
        float velocity = 0;
    };

    // `kept`: joint states by link component, carried over from an earlier build.
    MultiBodyChain(btMultiBodyDynamicsWorld& world, const ObjectRegistry& registry, const ArticulationBody& root,
        const std::unordered_map<ObjectId, JointState>& kept);
    ~MultiBodyChain();
    MultiBodyChain(const MultiBodyChain&) = delete;
    MultiBodyChain& operator=(const MultiBodyChain&) = delete;

    // Link components in chain order; index 0 is the root.
    const std::vector<ObjectId>& Bodies() const { return _bodies; }
    JointState Joint(std::size_t body) const;
    std::unordered_map<ObjectId, JointState> JointStates() const;
    std::vector<const ShapeSet*> Shapes() const;

    // Puts a link's joint at `radians`, at rest; the links' objects take their poses.
    void PlaceJoint(std::size_t body, float radians);
    // Every joint back to 0, at rest, and the links' objects with them.
    void ReturnToZero();

    // The base follows the root's object; each drive is written to its motor.
    void BeforeStep(float seconds);
    // Every link's object takes the link's pose.
    void AfterStep();

private:
    void FollowRoot();
    // Link transforms from the joint positions, to the colliders and the objects.
    void WritePoses();
    // Every link's object takes its link's cached pose.
    void WriteObjects();
    // The pose of a link's centre of mass, given its object's pose.
    btTransform CenterPose(std::size_t body, const btTransform& objectPose) const;
    void AddCollider(int link, const ArticulationBody& body, const btTransform& centerPose);

    btMultiBodyDynamicsWorld& _world;
    const ObjectRegistry& _registry;
    std::vector<ObjectId> _bodies;
    std::vector<ObjectId> _objects;
    std::vector<btVector3> _centers; // centre of mass of each body in its object's frame
    std::unique_ptr<btMultiBody> _multiBody;
    std::vector<std::unique_ptr<ShapeSet>> _shapes;
    std::vector<std::unique_ptr<btMultiBodyLinkCollider>> _colliders;
    std::vector<std::unique_ptr<btMultiBodyJointMotor>> _motors;
    std::vector<std::unique_ptr<LookaheadJointLimit>> _limits;
    btAlignedObjectArray<btQuaternion> _scratchRotations;
    btAlignedObjectArray<btVector3> _scratchOrigins;
};

} // namespace engine::physics

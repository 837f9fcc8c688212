#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Physics/Bullet/Convert.h"
#include "Engine/Physics/Bullet/MultiBodyChain.h"
#include "Engine/Physics/Bullet/SimulatedBody.h"
#include "Engine/Physics/Bullet/StaticBody.h"
#include "Engine/Physics/Bullet/TriggerTracker.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/Featherstone/btMultiBodyMLCPConstraintSolver.h>
#include <BulletDynamics/MLCPSolvers/btDantzigSolver.h>

#include <map>
#include <memory>
#include <set>

namespace engine {

class ArticulationBody;
class Collider;
class GameObject;
class Rigidbody;

// The Bullet side of a PhysicsWorld. Components tell it what changed; it rebuilds the affected
// Bullet objects before the next step, in creation order, so that equal commands give equal
// results. It keeps object ids only, never pointers to components or objects.
class PhysicsScene {
public:
    // `registry`: the objects of its World, shared so that this may outlive it.
    explicit PhysicsScene(std::shared_ptr<const ObjectRegistry> registry);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    // Advances the simulation; the trigger changes it caused wait for DeliverTriggers.
    void Step(float seconds);
    // Raises OnTriggerExit/OnTriggerEnter for the pairs that stopped or started touching.
    void DeliverTriggers();

    // Enabled, disabled, or its geometry or trigger flag changed.
    void ColliderChanged(const Collider& collider);
    // Enabled, disabled, or its mass changed.
    void RigidbodyChanged(const Rigidbody& rigidbody);
    void KinematicChanged(const Rigidbody& rigidbody);
    // Enabled, disabled, or its mass or joint axis changed.
    void ArticulationChanged(const ArticulationBody& body);

    // Builds the body's chain if it waits to be (re)built, then puts the joint at `radians`, at
    // rest. Nothing for a root or a body outside any chain.
    void PlaceJoint(const ArticulationBody& body, float radians);

    // Null while the body is not simulated.
    physics::SimulatedBody* BodyOf(const Rigidbody& rigidbody);
    physics::MultiBodyChain::JointState JointOf(const ArticulationBody& body) const;

private:
    void MarkAround(const GameObject& object);
    void MarkOwner(const GameObject* bodyObject);
    // Every chain whose links' shapes include a collider of `object`.
    void MarkChainsHolding(ObjectId object);
    void Sync();
    void RebuildBody(physics::Key key);
    void RebuildStatic(physics::Key key);
    void RebuildTrigger(physics::Key key);
    void RebuildChain(physics::Key key);
    void CollectPresentObjects();

    template <typename T> T* Resolve(physics::Key key) const;

    std::shared_ptr<const ObjectRegistry> _registry;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btDantzigSolver> _lcp;
    std::unique_ptr<btMultiBodyMLCPConstraintSolver> _solver;
    std::unique_ptr<btMultiBodyDynamicsWorld> _world;

    // Keyed by Rigidbody, by object, by trigger Collider and by root ArticulationBody.
    std::map<physics::Key, std::unique_ptr<physics::SimulatedBody>> _bodies;
    std::map<physics::Key, std::unique_ptr<physics::StaticBody>> _statics;
    std::map<physics::Key, std::unique_ptr<physics::StaticBody>> _triggers;
    std::map<physics::Key, std::unique_ptr<physics::MultiBodyChain>> _chains;
    // ArticulationBody -> its chain and its index in it.
    std::map<physics::Key, std::pair<physics::Key, std::size_t>> _links;
    std::set<physics::Key> _dirtyBodies, _dirtyStatics, _dirtyTriggers, _dirtyChains;

    // Orders are handed out on first sight, lookups included.
    mutable physics::KeyRegistry _keys;
    std::set<physics::Key> _triggerObjects;
    std::set<physics::Key> _solidObjects;
    physics::TriggerTracker _tracker;
};

} // namespace engine

#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"

#include <memory>

namespace engine {

class ArticulationBody;
class Collider;
class PhysicsScene;
class Rigidbody;
class World;

// The physics of one World: bodies, articulations, colliders and triggers, stepped once per
// fixed step. Bodies, colliders and articulations find it through their World; while there is
// none they simply do not simulate.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world installed on `world`, or null.
    static PhysicsWorld* Of(const World& world);

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // One step: kinematic bodies and static colliders take their transforms, the simulation
    // advances, simulated objects get their poses, then trigger exits and enters are raised.
    void Step(float seconds);

    PhysicsScene& Scene() { return *_scene; }

private:
    std::unique_ptr<PhysicsScene> _scene;
    Connection _stepHook;
};

} // namespace engine

#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/IPhysicsSystem.h"
#include "Engine/Core/Math.h"

#include <memory>

namespace engine {

class ArticulationBody;
class Collider;
class PhysicsScene;
class Rigidbody;
class World;

// The physics of one World: bodies, articulations, colliders and triggers, stepped once per
// fixed step. Installed in its World's physics slot while it lives; bodies, colliders and
// articulations find it through their World, and while there is none they do not simulate.
class PhysicsWorld final : public IPhysicsSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world installed on `world`, or null.
    static PhysicsWorld* Of(const World& world);

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // One step: kinematic bodies and static colliders take their transforms, the simulation
    // advances, simulated objects get their poses.
    void Simulate(float seconds) override;
    // The trigger exits and enters of the last step.
    void DeliverTriggers() override;
    // Simulate, then DeliverTriggers, as a fixed step of the frame does.
    void Step(float seconds);

    PhysicsScene& Scene() { return *_scene; }

private:
    std::unique_ptr<PhysicsScene> _scene;
    Connection _installation;
};

} // namespace engine

#pragma once

#include "Engine/Core/ObjectRegistry.h"
#include "Engine/Physics/Bullet/ShapeSet.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {
class Rigidbody;
}

namespace engine::physics {

// The Bullet body of one Rigidbody, in the world for its whole life.
class SimulatedBody {
public:
    SimulatedBody(btDiscreteDynamicsWorld& world, const ObjectRegistry& registry, const Rigidbody& rigidbody,
        Vec3 velocity, Vec3 angularVelocity);
    ~SimulatedBody();
    SimulatedBody(const SimulatedBody&) = delete;
    SimulatedBody& operator=(const SimulatedBody&) = delete;

    btRigidBody& Body() { return *_body; }
    const btRigidBody& Body() const { return *_body; }
    const ShapeSet& Shapes() const { return _shapes; }

    // Leaves the velocity it had behind when it becomes dynamic again.
    void SetKinematic(bool kinematic);
    // Kinematic: takes the object's pose, so Bullet sees the move as the body's velocity.
    void BeforeStep();
    // Dynamic: gives the object the simulated pose.
    void AfterStep();

private:
    void Insert();
    // Where the body (its centre of mass) is when its object has its present pose.
    btTransform BodyPose(const GameObject& object) const;
    void TakeObjectPose();

    btDiscreteDynamicsWorld& _world;
    const ObjectRegistry& _registry;
    ShapeSet _shapes;
    std::unique_ptr<btRigidBody> _body;
    float _mass;
    btVector3 _inertia;
    bool _kinematic;
    btTransform _center; // the centre of mass in the object's frame
};

} // namespace engine::physics

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

// Makes its object a simulated body made of the colliders on it and on its descendants that
// have no body of their own. The physics step writes its pose to the object's transform.
// A kinematic body is not moved by physics: it follows its transform (and so its parent),
// pushing what it touches.
class Rigidbody : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _kinematic; }
    // Switched back to dynamic, the body starts from rest where its transform is now.
    void SetKinematic(bool kinematic);

    // Metres per second and radians per second, in the world frame.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    float _mass = 1;
    bool _kinematic = false;
    // Held until the body is in a physics world, and while it is kinematic.
    Vec3 _velocity {0, 0, 0};
    Vec3 _angularVelocity {0, 0, 0};
};

} // namespace engine

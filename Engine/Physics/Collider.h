#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Physics/ColliderShape.h"

namespace engine {

// A collision volume of its object. It belongs to the nearest Rigidbody or ArticulationBody on
// its object or above it; without one it is static. A kinematic Rigidbody below an
// articulation link is carried by it (a held payload): its colliders are the link's. A trigger takes part in no
// contact: it reports the objects whose colliders touch it through OnTriggerEnter/OnTriggerExit.
class Collider : public Component {
public:
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);

    virtual ColliderShape Shape() const = 0;

protected:
    // Tells the physics world that the geometry changed.
    void Changed();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 _center {0, 0, 0};
    bool _trigger = false;
};

} // namespace engine

#pragma once

namespace engine {

// The physics of a World as the frame sees it. Each fixed step runs FixedUpdate, then
// Simulate, then DeliverTriggers (the trigger enters and exits that step caused).
class IPhysicsSystem {
public:
    virtual ~IPhysicsSystem() = default;
    virtual void Simulate(float seconds) = 0;
    virtual void DeliverTriggers() = 0;
};

} // namespace engine

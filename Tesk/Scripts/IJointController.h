#pragma once

#include <cmath>

namespace kelo {

// One driven joint of the physics model. Angles in degrees.
class IJointController {
public:
    virtual ~IJointController() = default;

    virtual float CurrentPosition() const = 0;
    virtual float TargetPosition() const = 0;
    // TargetPosition minus CurrentPosition.
    virtual float Difference() const = 0;
    // How far the joint can still travel toward its goal: what the synchronised move's longest
    // distance is taken over.
    virtual float DistanceToGo() const { return std::abs(Difference()); }
    // Still walking toward its goal.
    virtual bool InMotion() const = 0;
    // Sets the goal, kept inside the joint's limits; returns the goal minus the current angle.
    virtual float SetTargetPosition(float targetPosition) = 0;
    // Starts walking toward the goal at `speed` degrees per second; the sign is the direction.
    virtual void Rotate(float speed) = 0;
    // Sets the goal as SetTargetPosition does and puts the joint there at once, at rest; a walk
    // under way ends.
    virtual void Place(float targetPosition) = 0;
};

} // namespace kelo

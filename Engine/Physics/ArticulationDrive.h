#pragma once

namespace engine {

// The position drive of a revolute joint. Angles in degrees. The drive moves the joint at
//   targetVelocity + stiffness * (target - position)
// degrees per second, blended with the joint's own velocity by `damping` (1: the drive alone
// sets the velocity; 0: the velocity term is left to the target alone), with at most
// `forceLimit` newton metres. It is solved implicitly, so any stiffness is stable.
struct ArticulationDrive {
    float lowerLimit = -180;
    float upperLimit = 180;
    float stiffness = 20; // per second
    float damping = 1; // 0..1
    float forceLimit = 10; // newton metres
    float target = 0;
    float targetVelocity = 0;
};

} // namespace engine

#include "Tesk/Scripts/JointStep.h"

#include <cmath>

namespace kelo {

JointStep JointStep::Next(float current, float goal, float arrivalGoal, float step)
{
    if (current == goal)
        return {goal, true};
    // The threshold is compared in double precision.
    if (std::abs(static_cast<double>(step)) < 0.001 || std::abs(arrivalGoal - current) <= std::abs(step))
        return {goal, true};
    // Pushed past the goal (by contact, or by gravity on a slow walk), the walk ends there
    // rather than stepping on away from it.
    if ((arrivalGoal - current) * step < 0)
        return {goal, true};
    return {current + step, false};
}

} // namespace kelo

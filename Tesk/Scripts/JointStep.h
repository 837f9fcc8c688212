#pragma once

namespace kelo {

// One physics step of a joint walking toward its goal: the drive target for this step, and
// whether the walk ends with it. The target is placed one step ahead of the actual angle, never
// ahead of the previous target, so a joint held back by load or contact is not run away from;
// the last step puts it exactly on the goal, as does a joint found past its goal.
struct JointStep {
    float target;
    bool arrived;

    // `arrivalGoal` is where the joint can get to (the goal itself, or a cap short of it).
    static JointStep Next(float current, float goal, float arrivalGoal, float step);
};

} // namespace kelo

#pragma once

#include <optional>

namespace kelo {

// Tells a joint held back by contact (a link pressed onto the desk, fingers closed on it) from
// one still under way, so that its walk ends instead of pressing on for ever: the model comes
// to rest where it stopped, with its drive still aimed at the goal, and goes on by itself if
// the obstacle gives way. Judged over a window of steps, as a joint sliding along the desk
// jitters from step to step.
class JointStall {
public:
    static constexpr int kWindowSteps = 25;

    // Called once per physics step of a walk with the joint's angle and the step it was asked
    // to take; true when the window just ended gained less than a quarter of the way asked.
    bool Stopped(float angle, float step);
    // A new walk starts.
    void Reset();

private:
    std::optional<float> _windowStart;
    int _steps = 0;
};

} // namespace kelo

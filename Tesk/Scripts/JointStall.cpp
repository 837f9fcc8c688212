/*
 * Measures progress over windows of kWindowSteps steps, starting with the first angle after a
 * reset.
 */
#include "Tesk/Scripts/JointStall.h"

namespace kelo {

bool JointStall::Stopped(float angle, float step)
{
    if (!_windowStart) {
        _windowStart = angle;
        _steps = 0;
        return false;
    }
    if (++_steps < kWindowSteps)
        return false;
    const float asked = kWindowSteps * step;
    // Multiplying by asked serves both directions: a step of -2 asks for -50, so -12.5 just counts
    // as gained.
    const bool gained = (angle - *_windowStart) * asked >= 0.25f * asked * asked;
    _windowStart = angle;
    _steps = 0;
    return !gained;
}

void JointStall::Reset()
{
    _windowStart.reset();
    _steps = 0;
}

} // namespace kelo

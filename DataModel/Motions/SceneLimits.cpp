/*
 * Clamps stored scene values to their permitted ranges: play time 0.5 gives 1, speed 9 gives 5,
 * sound 7 gives 3.
 */
#include "DataModel/Motions/SceneLimits.h"

#include "DataModel/RobotConstants.h"

#include <algorithm>

namespace kelo {

float SceneLimits::PlayTime(float stored)
{
    return std::clamp(stored, kMinPlayTime, kMaxPlayTime);
}

int SceneLimits::Speed(int stored)
{
    return RobotConstants::SpeedLevel(stored);
}

int SceneLimits::Sound(int stored)
{
    return std::clamp(stored, 0, kMaxSound);
}

} // namespace kelo

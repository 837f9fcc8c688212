#include "DataModel/Motions/SceneLimits.h"

#include <algorithm>
#include <array>

namespace kelo {

std::span<const AxisInfo> SceneLimits::Axes()
{
    static const std::array<AxisInfo, 6> table {{
        {0, 170, 0}, // Tesk shoulder
        {0, 170, 0}, // Tesk elbow
        {0, 170, 0}, // Tesk wrist
        {0, 110, 0}, // Tesk gripper
        {0, 170, 0}, // Morv shoulder
        {0, 170, 0}, // Morv elbow
    }};
    return table;
}

float SceneLimits::PlayTime(float stored)
{
    return std::clamp(stored, kMinPlayTime, kMaxPlayTime);
}

int SceneLimits::Speed(int stored)
{
    return std::clamp(stored, kMinSpeed, kMaxSpeed);
}

int SceneLimits::Sound(int stored)
{
    return std::clamp(stored, 0, kMaxSound);
}

} // namespace kelo

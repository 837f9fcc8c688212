#include "DataModel/RobotConstants.h"

#include <algorithm>

namespace kelo {

int RobotConstants::SpeedLevel(int level)
{
    return std::clamp(level, kMinSpeed, kMaxSpeed);
}

float RobotConstants::SpeedTableValue(int level)
{
    return kSpeedTable[static_cast<std::size_t>(SpeedLevel(level) - kMinSpeed)];
}

float RobotConstants::Rate(int level, float factor)
{
    return SpeedTableValue(level) * factor;
}

std::span<const AxisInfo> RobotConstants::PhysicsAxes()
{
    static const std::array<AxisInfo, kAxisCount> table {{
        {0, 170, 0}, // Tesk shoulder
        {0, 170, 0}, // Tesk elbow
        {0, 170, 0}, // Tesk wrist
        {0, 110, 0}, // Tesk gripper
        {0, 170, 0}, // Morv shoulder
        {0, 170, 0}, // Morv elbow
    }};
    return table;
}

std::span<const AxisInfo> RobotConstants::KinematicAxes()
{
    static const std::array<AxisInfo, kAxisCount> table {{
        {0, 180, 90}, // Tesk shoulder
        {0, 180, 90}, // Tesk elbow
        {0, 180, 90}, // Tesk wrist
        {0, 90, 90}, // Tesk gripper
        {0, 180, 90}, // Morv shoulder
        {0, 180, 90}, // Morv elbow
    }};
    return table;
}

} // namespace kelo

#pragma once

#include "DataModel/AxisInfo.h"

#include <array>
#include <span>

namespace kelo {

// What the robot, its two models and the hand controls agree on: the speed levels and the rates
// they give, and the axis tables of the two robot controllers.
class RobotConstants {
public:
    static constexpr int kAxisCount = 6;
    // Every axis's home, where a factory reset and InitPose send it.
    static constexpr float kHomeAngle = 90;
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 5;
    // By speed level 1..5: the farthest-moving axis's pace, in units of the model's factor.
    static constexpr std::array<float, 5> kSpeedTable {2, 4, 8, 15, 50};
    // Degrees a second per table unit of the physics model, the joysticks and the key jogs...
    static constexpr float kPhysicsRateFactor = 4.65f;
    // ...and of the kinematic model's planner, which runs a little faster.
    static constexpr float kKinematicRateFactor = 4.75f;

    // Levels outside 1..5 are clamped.
    static int SpeedLevel(int level);
    static float SpeedTableValue(int level);
    // Degrees a second at a speed level (clamped): the table value times the factor.
    static float Rate(int level, float factor);
    // The rate of the physics model's farthest axis, of a joystick at full deflection and of a
    // held jog key.
    static float AngleRate(int level) { return Rate(level, kPhysicsRateFactor); }

    // The physics robot's axes, by axis index: also the values a recorded scene may hold.
    static std::span<const AxisInfo> PhysicsAxes();
    // The kinematic robot's axes, by axis index.
    static std::span<const AxisInfo> KinematicAxes();
};

} // namespace kelo

#pragma once

#include "DataModel/AxisInfo.h"

#include <span>

namespace kelo {

// The values a scene may hold: what the editor lets a user set and the robot accepts. A motion
// read from a file may hold others; those are kept as stored, but shown, played and sent as
// these clamps give them, until the scene is edited.
class SceneLimits {
public:
    static constexpr float kMinPlayTime = 1.0f;
    static constexpr float kMaxPlayTime = 10.0f;
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 5;
    // 0 is off; the sound selector offers the robot's sounds 1 to kMaxSound.
    static constexpr int kMaxSound = 3;

    // The recording screen's axis table, by axis index.
    static std::span<const AxisInfo> Axes();

    static float PlayTime(float stored);
    static int Speed(int stored);
    static int Sound(int stored);
};

} // namespace kelo

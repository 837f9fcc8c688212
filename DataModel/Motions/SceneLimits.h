#pragma once

namespace kelo {

// The values a scene may hold: what the editor lets a user set and the robot accepts. A motion
// read from a file may hold others; those are kept as stored, but shown, played and sent as
// these clamps give them, until the scene is edited. Axis angles and speed levels are held to
// RobotConstants' physics axes and levels.
class SceneLimits {
public:
    static constexpr float kMinPlayTime = 1.0f;
    static constexpr float kMaxPlayTime = 10.0f;
    // 0 is off; the sound selector offers the robot's sounds 1 to kMaxSound.
    static constexpr int kMaxSound = 3;

    static float PlayTime(float stored);
    static int Speed(int stored);
    static int Sound(int stored);
};

} // namespace kelo

#pragma once

#include "DataModel/Motions/SceneInfo.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kelo {

// How long the robot needs to arrive at a scene's pose from the scene before it: the largest
// turn over the six axes divided by the rate of the scene's speed level. The gripper stops at
// 90 degrees, so a stored angle above that turns it no further.
class SceneMoveNeed {
public:
    // Seconds from pose `from` to pose `to` at speed level `speed` (clamped to 1..5).
    static float Seconds(std::span<const float> from, std::span<const float> to, int speed);
    // For each scene in playing order, the seconds its move needs. The first scene is reached
    // from the last only when the timeline repeats; otherwise, and for a scene without a robot
    // snapshot on either end, there is no need.
    static std::vector<std::optional<float>> OfScenes(std::span<const std::shared_ptr<SceneInfo>> scenes, bool repeat);
};

} // namespace kelo

/*
 * Works out how long each move in a timeline takes. OfScenes pairs a scene with its predecessor
 * and hands both poses to Seconds, at the arriving scene's speed.
 */
#include "Motions/SceneMoveNeed.h"

#include "DataModel/RobotConstants.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <algorithm>
#include <cmath>

namespace kelo {
namespace {

constexpr std::size_t kAxes = RobotConstants::kAxisCount;
constexpr std::size_t kGripper = 3;
constexpr float kGripperStop = 90;

// Capping both ends matters: a gripper going from 100 to 120 counts as 90 to 90, which is no turn.
float Angle(std::span<const float> pose, std::size_t axis)
{
    return axis == kGripper ? std::min(pose[axis], kGripperStop) : pose[axis];
}

const QuarnControlInfo* Snapshot(const std::shared_ptr<SceneInfo>& scene)
{
    return scene ? dynamic_cast<const QuarnControlInfo*>(scene->ControlInfo.get()) : nullptr;
}

} // namespace

float SceneMoveNeed::Seconds(std::span<const float> from, std::span<const float> to, int speed)
{
    const float rate = RobotConstants::AngleRate(speed);
    float largest = 0;
    // A shorter pose ends the comparison early, so missing axes count as no turn.
    for (std::size_t axis = 0; axis < std::min({from.size(), to.size(), kAxes}); ++axis)
        largest = std::max(largest, std::abs(Angle(to, axis) - Angle(from, axis)));
    return largest / rate;
}

std::vector<std::optional<float>> SceneMoveNeed::OfScenes(
    std::span<const std::shared_ptr<SceneInfo>> scenes, bool repeat)
{
    std::vector<std::optional<float>> needs(scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (i == 0 && !repeat)
            continue;
        // With three repeating scenes, scene 0 starts from scene 2; a single one starts from
        // itself and needs 0 seconds.
        const auto* from = Snapshot(scenes[i == 0 ? scenes.size() - 1 : i - 1]);
        const auto* to = Snapshot(scenes[i]);
        if (from && to)
            needs[i] = Seconds(from->Pose, to->Pose, to->Speed);
    }
    return needs;
}

} // namespace kelo

/*
 * Simulates six axes moving toward their targets and hands each frame's positions to the pose
 * controller, if there is one. Setting a pose or a single axis stores targets and then calls
 * UpdatePose to share out the velocities, which Update applies frame by frame. Start creates the
 * axes: before it, SetPose has no effect and SetAxisPosition throws.
 */
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"

#include "DataModel/RobotConstants.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Time.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"

#include <algorithm>
#include <cmath>

namespace kelo {
void QuarnModelFrameGenerator::Start()
{
    for (int i = 0; i < 6; ++i)
        _modelAxisStatuses.emplace_back(90.0f, 0.0f, 180.0f);
}

void QuarnModelFrameGenerator::Update()
{
    const float deltaTime = GetTime().DeltaTime();
    QuarnModelPoseController* poseController = _modelPoseController.Get();
    for (std::size_t i = 0; i < _modelAxisStatuses.size(); ++i) {
        _modelAxisStatuses[i].Update(deltaTime);
        if (poseController)
            poseController->SetAxisPosition(static_cast<int>(i), _modelAxisStatuses[i].CurrentPosition());
    }
}

void QuarnModelFrameGenerator::SetPose(std::span<const float> pose)
{
    // A shorter pose leaves the remaining axes on their earlier targets, and surplus angles are
    // ignored.
    const std::size_t count = std::min(pose.size(), _modelAxisStatuses.size());
    for (std::size_t i = 0; i < count; ++i)
        _modelAxisStatuses[i].SetTargetPosition(pose[i]);
    UpdatePose();
}

void QuarnModelFrameGenerator::SetAxisPosition(int index, float position)
{
    Axis(index).SetTargetPosition(position);
    UpdatePose();
}

void QuarnModelFrameGenerator::SetSpeed(int speed)
{
    _speed = RobotConstants::SpeedLevel(speed);
}

void QuarnModelFrameGenerator::SetControlInfo(const std::shared_ptr<IControlInfo>& controlInfo)
{
    // Converting first means that a snapshot of the wrong kind throws before anything is changed.
    const auto snapshot = QuarnControlInfo::From(controlInfo);
    // The speed has to be set before the pose, because SetPose plans the velocities with the level
    // stored at that moment.
    SetSpeed(snapshot->Speed);
    SetSound(snapshot->Sound);
    SetPose(snapshot->Pose);
}

void QuarnModelFrameGenerator::UpdatePose()
{
    // The axis with the farthest to go gets full speed and the others a share. With 60 and -30
    // degrees left the shares are 1 and -0.5, so both arrive together.
    float longest = 0;
    for (const auto& axis : _modelAxisStatuses)
        longest = std::max(longest, std::fabs(axis.Difference()));
    const float table = RobotConstants::SpeedTableValue(_speed);
    // With every axis on its target there is nothing to plan (and no way to divide by).
    for (auto& axis : _modelAxisStatuses)
        axis.SetVelocity(longest == 0 ? 0 : axis.Difference() / longest * table * RobotConstants::kKinematicRateFactor);
}

std::shared_ptr<IControlInfo> QuarnModelFrameGenerator::ControlInfo() const
{
    // During a move this captures the pose reached so far.
    std::vector<float> pose;
    for (const auto& axis : _modelAxisStatuses)
        pose.push_back(axis.CurrentPosition());
    return std::make_shared<QuarnControlInfo>(pose, _speed, _sound);
}

bool QuarnModelFrameGenerator::InMotion() const
{
    return std::any_of(_modelAxisStatuses.begin(), _modelAxisStatuses.end(),
        [](const ModelAxisStatus& axis) { return axis.InMotion(); });
}

ModelAxisStatus& QuarnModelFrameGenerator::Axis(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _modelAxisStatuses.size())
        throw engine::RangeError("axis index outside 0..5: " + std::to_string(index));
    return _modelAxisStatuses[static_cast<std::size_t>(index)];
}

} // namespace kelo

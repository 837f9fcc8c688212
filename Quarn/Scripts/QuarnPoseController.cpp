#include "Quarn/Scripts/QuarnPoseController.h"

#include "DataModel/RobotConstants.h"
#include "Engine/UI/Dropdown.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"

namespace kelo {
void QuarnPoseController::Start()
{
    // Neither the model nor the robot is told anything yet.
    BuildAxes(RobotConstants::KinematicAxes());
    ListenToDropdowns(speedDropdown.Get(), soundDropdown.Get());
    CatchUpConnectingRobots(deviceController.Get());
}

IRobotModel* QuarnPoseController::Model() const
{
    return quarnModelFrameGenerator.Get();
}

QuarnDeviceController* QuarnPoseController::Device() const
{
    return &deviceController.Required();
}

engine::Dropdown* QuarnPoseController::SpeedDropdown() const
{
    return &speedDropdown.Required();
}

engine::Dropdown* QuarnPoseController::SoundDropdown() const
{
    return &soundDropdown.Required();
}

std::string QuarnPoseController::StatusText() const
{
    const auto snapshot = ModelSnapshot();
    // The lines show four angles; a model that has fewer has nothing to show.
    if (!snapshot || snapshot->Pose.size() < 4)
        return "";
    return DescribeArm(snapshot->Pose, Rounding::TowardZero);
}

void QuarnPoseController::SetControlInfo(std::shared_ptr<IControlInfo> controlInfo)
{
    StartRoutine(WaitFor(std::move(controlInfo)));
}

engine::Routine QuarnPoseController::WaitFor(std::shared_ptr<IControlInfo> controlInfo)
{
    // Rejected here, before the routine exists, so a bad snapshot applies nothing.
    return ApplyInSteps(QuarnControlInfo::From(controlInfo));
}

engine::Routine QuarnPoseController::ApplyInSteps(std::shared_ptr<QuarnControlInfo> snapshot)
{
    // Speed first, so the pose move already runs at the new level; the sound comes last.
    SetSpeed(snapshot->Speed);
    co_await engine::WaitForSeconds {kStepSeconds};
    SetPose(snapshot->Pose);
    co_await engine::WaitForSeconds {kStepSeconds};
    SetSound(snapshot->Sound);
}

} // namespace kelo

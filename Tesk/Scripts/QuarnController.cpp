/*
 * Passes commands on to the physics model and the device, either of which may be absent. Start
 * builds the axes, gives both the current speed and then connects the dropdowns. Speed choices and
 * calibration update the controller's own state first, then the model, then the device, so the
 * stored values hold even with neither present.
 */
#include "Tesk/Scripts/QuarnController.h"

#include "DataModel/RobotConstants.h"
#include "Engine/UI/Dropdown.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/IRobotModel.h"

namespace kelo {

void QuarnController::Start()
{
    BuildAxes(RobotConstants::PhysicsAxes());
    // The axes are not sent: the model keeps its layout pose until the first command.
    if (IRobotModel* model = Model())
        model->SetSpeed(_speed);
    if (QuarnDeviceController* device = Device())
        device->SetSpeed(kModule, _speed);
    ListenToDropdowns(speedDropdown.Get(), soundDropdown.Get());
    CatchUpConnectingRobots(deviceController.Get());
}

void QuarnController::Update()
{
    if (!initializePose)
        return;
    // Cleared before the call, so the pose is set once; setting the flag again repeats it in a
    // later frame.
    initializePose = false;
    InitPose();
}

std::string QuarnController::StatusText() const
{
    // The model only decides whether text is shown; the numbers are the commanded angles.
    const auto snapshot = ModelSnapshot();
    if (!snapshot || snapshot->Pose.empty())
        return "";
    return DescribeArm(_axes, Rounding::NearestEven);
}

void QuarnController::SetControlInfo(std::shared_ptr<IControlInfo> controlInfo)
{
    const auto snapshot = QuarnControlInfo::From(controlInfo);
    // Speed comes before the pose because the physics model works out joint speeds when a move
    // starts; a level set afterwards would wait for the next move.
    SetSpeed(snapshot->Speed);
    SetPose(snapshot->Pose);
    SetSound(snapshot->Sound);
}

void QuarnController::FactoryInit()
{
    if (QuarnDeviceController* device = Device())
        device->SetFactoryInit();
}

void QuarnController::Calibration(int index)
{
    const float home = SetInRange(index, RobotConstants::kHomeAngle);
    _axes[static_cast<std::size_t>(index)] = home;
    AxesChanged();
    // The model gets the plain home angle, not the value returned by SetInRange; the physics model
    // keeps it within the joint's own limits.
    if (IRobotModel* model = Model())
        model->SetAxisPosition(index, RobotConstants::kHomeAngle);
    if (QuarnDeviceController* device = Device())
        device->SetCalibration(index);
}

IRobotModel* QuarnController::Model() const
{
    return quarnModelController.Get();
}

QuarnDeviceController* QuarnController::Device() const
{
    return deviceController.Get();
}

engine::Dropdown* QuarnController::SpeedDropdown() const
{
    return speedDropdown.Get();
}

engine::Dropdown* QuarnController::SoundDropdown() const
{
    return soundDropdown.Get();
}

void QuarnController::OnSpeedSelected(int option)
{
    // Options count from 0 and speed levels from 1, so option 2 is level 3.
    _speed = option + 1;
    if (IRobotModel* model = Model())
        model->SetSpeed(_speed);
    if (QuarnDeviceController* device = Device())
        device->SetSpeed(kModule, _speed);
}

} // namespace kelo

#include "Scripts/ArmRobotController.h"

#include "DataModel/Motions/SceneLimits.h"
#include "DataModel/RobotConstants.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/DegreeMark.h"
#include "Engine/Core/Errors.h"
#include "Engine/UI/Dropdown.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/IRobotModel.h"

#include <cmath>

namespace kelo {
namespace {

std::string Whole(float value, bool nearestEven)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float whole = nearestEven ? std::nearbyint(value) : std::trunc(value);
    return std::to_string(static_cast<long long>(whole));
}

} // namespace

std::shared_ptr<IControlInfo> ArmRobotController::ControlInfo() const
{
    return std::make_shared<QuarnControlInfo>(_axes, _speed, _sound);
}

void ArmRobotController::RotateAxis(int index, float offset)
{
    CheckIndex(index);
    const float position = SetInRange(index, _axes[index] + offset);
    // An axis held at a limit, or a zero offset, makes no traffic.
    if (position == _axes[index])
        return;
    _axes[index] = position;
    if (IRobotModel* model = Model())
        model->SetAxisPosition(index, position);
    QueuePose();
    HandDriven();
}

void ArmRobotController::SetAxisPosition(int index, float position)
{
    _axes[index] = SetInRange(index, position);
    // The model applies its own joint limits to the requested angle.
    if (IRobotModel* model = Model())
        model->SetAxisPosition(index, position);
    QueuePose();
}

void ArmRobotController::SetPose(std::span<const float> pose)
{
    // Before start there are no axes: rejected before the model or the robot hears of it.
    CheckIndex(0);
    const std::size_t count = std::min(pose.size(), _axes.size());
    for (std::size_t i = 0; i < count; ++i)
        _axes[i] = SetInRange(static_cast<int>(i), pose[i]);
    SendAxes();
}

void ArmRobotController::InitPose()
{
    for (int i = 0; i < RobotConstants::kAxisCount; ++i)
        _axes[static_cast<std::size_t>(i)] = SetInRange(i, RobotConstants::kHomeAngle);
    SendAxes();
}

// A level or sound outside the selectors' choices (read from a file) is sent as the nearest one.
void ArmRobotController::SetSpeed(int speed)
{
    _speed = SceneLimits::Speed(speed);
    if (IRobotModel* model = Model())
        model->SetSpeed(_speed);
    if (QuarnDeviceController* device = Device())
        device->SetSpeed(kModule, _speed);
    if (engine::Dropdown* dropdown = SpeedDropdown())
        dropdown->SetValue(_speed - 1);
}

void ArmRobotController::SetSound(int sound)
{
    _sound = SceneLimits::Sound(sound);
    // The robot numbers its sounds from 0; setting 0 means off and sends nothing.
    if (_sound >= 1) {
        if (QuarnDeviceController* device = Device())
            device->SetSound(kModule, _sound - 1);
    }
    if (engine::Dropdown* dropdown = SoundDropdown())
        dropdown->SetValue(_sound);
}

void ArmRobotController::SoundOut()
{
    if (_sound >= 1)
        SetSound(_sound);
}

float ArmRobotController::SetInRange(int index, float position) const
{
    CheckIndex(index);
    return _axisInfos[static_cast<std::size_t>(index)].Clamp(position);
}

std::shared_ptr<IControlInfo> ArmRobotController::VirtualControlInfo() const
{
    IRobotModel* model = Model();
    if (!model)
        throw engine::MissingObjectError("VirtualControlInfo needs the robot model");
    return model->ControlInfo();
}

engine::Vec3 ArmRobotController::CalcEndEffectorPosition(std::span<const float> angles) const
{
    return ArmKinematics::Forward(_links, angles);
}

bool ArmRobotController::SetEndeffectorPosition(double x, double y, double z)
{
    CheckIndex(2);
    const auto angles = ArmKinematics::Inverse(_links, x, y, z);
    if (!angles)
        return false;
    ApplySolution(*angles);
    return true;
}

void ArmRobotController::MoveEndeffector(float offset_x, float offset_y, float offset_z)
{
    CheckIndex(2);
    // From where the arm was sent, not from an earlier requested point.
    const engine::Vec3 tip = CalcEndEffectorPosition();
    auto angles = ArmKinematics::Inverse(_links, tip.x + offset_x, tip.y + offset_y, tip.z + offset_z);
    if (!angles)
        return;
    // A target crossing the -x axis makes atan2 jump by a full turn; the turntable goes the
    // short way round instead, so a clamp holds it at the near limit rather than swinging it.
    float& turntable = (*angles)[0];
    if (turntable - _axes[0] > 180)
        turntable -= 360;
    else if (turntable - _axes[0] < -180)
        turntable += 360;
    const std::vector<float> before = _axes;
    ApplySolution(*angles);
    if (_axes != before)
        HandDriven();
}

void ArmRobotController::ApplySolution(const std::array<float, 3>& angles)
{
    // A reachable point that needs an angle beyond a limit stops the arm at that limit.
    for (int i = 0; i < 3; ++i)
        _axes[i] = SetInRange(i, angles[i]);
    SendAxes();
}

void ArmRobotController::BuildAxes(std::span<const AxisInfo> table)
{
    for (const AxisInfo& axis : table) {
        _axisInfos.push_back(axis);
        _axes.push_back(axis.DefaultPosition());
    }
    AxesChanged();
}

std::shared_ptr<QuarnControlInfo> ArmRobotController::ModelSnapshot() const
{
    IRobotModel* model = Model();
    return model ? std::dynamic_pointer_cast<QuarnControlInfo>(model->ControlInfo()) : nullptr;
}

void ArmRobotController::ListenToDropdowns(engine::Dropdown* speed, engine::Dropdown* sound)
{
    if (speed)
        _speedConnection = speed->OnValueChanged().Subscribe([this](int option) { OnSpeedSelected(option); });
    if (sound)
        _soundConnection = sound->OnValueChanged().Subscribe([this](int option) { OnSoundSelected(option); });
}

std::string ArmRobotController::DescribeArm(std::span<const float> angles, Rounding rounding) const
{
    const bool nearestEven = rounding == Rounding::NearestEven;
    const engine::Vec3 tip = CalcEndEffectorPosition(angles);
    std::string text = "x : " + Whole(tip.x, nearestEven) + " mm\r\n";
    text += "y : " + Whole(tip.y, nearestEven) + " mm\r\n";
    text += "z : " + Whole(tip.z, nearestEven) + " mm\r\n";
    text += "\r\n";
    for (std::size_t k = 1; k <= 4; ++k)
        text += "(" + std::to_string(k) + ") : " + Whole(angles[k - 1], nearestEven) + engine::kDegreeMark + "\r\n";
    return text;
}

void ArmRobotController::CheckIndex(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= _axes.size())
        throw engine::RangeError("axis index outside 0.." + std::to_string(static_cast<int>(_axes.size()) - 1) + ": "
            + std::to_string(index));
}

void ArmRobotController::OnSoundSelected(int option)
{
    _sound = option;
    if (option >= 1)
        SetSound(option);
}

void ArmRobotController::SendAxes()
{
    if (IRobotModel* model = Model())
        model->SetPose(_axes);
    QueuePose();
}

void ArmRobotController::QueuePose()
{
    // Every change of the commanded axes ends here.
    AxesChanged();
    if (QuarnDeviceController* device = Device()) {
        device->SetPose(kModule, _axes);
        _poseQueued = true;
    }
}

void ArmRobotController::CatchUpConnectingRobots(QuarnDeviceController* device)
{
    IPacketLink* link = device != nullptr ? device->bleUIController.Get() : nullptr;
    if (link != nullptr)
        _connectionReady = link->OnConnectionReady().Subscribe(engine::Bind(*this, &ArmRobotController::CatchUp));
}

void ArmRobotController::CatchUp()
{
    // A robot that was away kept its own pose and speed while the app went on. Queued
    // newest-wins, this replaces what is still pending rather than adding to it.
    QuarnDeviceController* device = Device();
    if (device == nullptr)
        return;
    device->SetSpeed(kModule, _speed);
    if (_poseQueued)
        device->SetPose(kModule, _axes);
    if (_sound >= 1)
        device->SetSound(kModule, _sound - 1);
}

} // namespace kelo

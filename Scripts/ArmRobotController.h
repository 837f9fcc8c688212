#pragma once

#include "DataModel/AxisInfo.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Scripts/AbstractRobotController.h"
#include "Scripts/ArmKinematics.h"
#include "Scripts/IHandDrivenRobot.h"

#include <array>
#include <vector>

namespace engine {
class Dropdown;
}

namespace kelo {

class IRobotModel;
class QuarnControlInfo;
class QuarnDeviceController;

// What both robot controllers share: the clamped axis list, the arm kinematics, speed and
// sound. Each concrete controller says where its model, device and dropdowns are and whether
// they are optional.
class ArmRobotController : public AbstractRobotController, public IHandDrivenRobot {
public:
    static constexpr int kModule = 1;

    // The selectors that show the speed level and the sound and choose them; whether they are
    // required is each controller's own.
    engine::Ref<engine::Dropdown> speedDropdown;
    engine::Ref<engine::Dropdown> soundDropdown;

    std::shared_ptr<IControlInfo> ControlInfo() const override;
    void RotateAxis(int index, float offset) override;
    void SetAxisPosition(int index, float position) override;
    void SetPose(std::span<const float> pose) override;

    // Every axis at home: the model is placed there, the robot sent there.
    void InitPose();
    void SetSpeed(int speed);
    void SetSound(int sound);
    // Sends the current sound setting again.
    void SoundOut();
    float SetInRange(int index, float position) const;
    // The model's own snapshot of its joints' actual angles; requires the model.
    std::shared_ptr<IControlInfo> VirtualControlInfo() const;

    engine::Vec3 CalcEndEffectorPosition(std::span<const float> angles) const;
    engine::Vec3 CalcEndEffectorPosition() const { return CalcEndEffectorPosition(_axes); }
    engine::Vec3 TeskPosition() const { return CalcEndEffectorPosition(); }
    engine::Vec3 MorvPosition() const { return _morvPosition; }
    // Inverse kinematics onto axes 0..2; false, with nothing changed, when out of reach.
    bool SetEndeffectorPosition(double x, double y, double z);
    void MoveEndeffector(float offset_x, float offset_y, float offset_z) override;
    int Speed() const override { return _speed; }
    // The controller's own list; readers must not change it.
    const std::vector<float>& Axes() const { return _axes; }

protected:
    enum class Rounding { NearestEven, TowardZero };

    explicit ArmRobotController(int speed)
        : _speed(speed)
    {
    }

    // The model, or null when there is none.
    virtual IRobotModel* Model() const = 0;
    // The device controller, or null when packets are skipped.
    virtual QuarnDeviceController* Device() const = 0;
    virtual engine::Dropdown* SpeedDropdown() const = 0;
    virtual engine::Dropdown* SoundDropdown() const = 0;
    virtual void OnSpeedSelected(int option) = 0;

    void BuildAxes(std::span<const AxisInfo> table);
    // The model's snapshot, or null without a model or when it reports another kind.
    std::shared_ptr<QuarnControlInfo> ModelSnapshot() const;
    // Each only if present, even where the operations require them.
    void ListenToDropdowns(engine::Dropdown* speed, engine::Dropdown* sound);
    // A robot that connects through the device's link, first or again, is brought to the
    // speed, pose and sound shown; only if the device is present, as above.
    void CatchUpConnectingRobots(QuarnDeviceController* device);
    // Tip position of the angles and the first four angles, one line each.
    std::string DescribeArm(std::span<const float> angles, Rounding rounding) const;

    ArmKinematics::Links _links = ArmKinematics::kLinks;
    std::vector<AxisInfo> _axisInfos;
    std::vector<float> _axes;
    int _speed;
    int _sound = 0;
    engine::Vec3 _morvPosition {0, 0, 0};

private:
    void CheckIndex(int index) const;
    // Solved angles of axes 0..2, clamped, to the model and the robot.
    void ApplySolution(const std::array<float, 3>& angles);
    void OnSoundSelected(int option);
    // The commanded axes to the model and the robot.
    void SendAxes();
    void QueuePose();
    void CatchUp();

    engine::Connection _speedConnection;
    engine::Connection _soundConnection;
    engine::Connection _connectionReady;
    // Until a pose is commanded the axes hold defaults that the model does not show.
    bool _poseQueued = false;
};

} // namespace kelo

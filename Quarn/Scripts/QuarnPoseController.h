#pragma once

#include "Engine/Core/Ref.h"
#include "Scripts/ArmRobotController.h"

namespace kelo {

class QuarnControlInfo;
class QuarnModelFrameGenerator;

// The robot controller of screens with the kinematic model. The device controller and both
// dropdowns are required; a snapshot is applied in timed steps so the pose runs at its speed.
class QuarnPoseController : public ArmRobotController {
public:
    // Between the speed and the pose, and between the pose and the sound of a snapshot.
    static constexpr double kStepSeconds = 0.15;

    engine::Ref<QuarnModelFrameGenerator> quarnModelFrameGenerator;
    engine::Ref<QuarnDeviceController> deviceController;

    QuarnPoseController()
        : ArmRobotController(3)
    {
    }

    // The model's actual angles, truncated.
    std::string StatusText() const override;
    // Starts the wait routine and returns at once.
    void SetControlInfo(std::shared_ptr<IControlInfo> controlInfo) override;
    // The routine that applies speed, pose and sound 0.15 s apart.
    engine::Routine WaitFor(std::shared_ptr<IControlInfo> controlInfo);

protected:
    void Start() override;

    IRobotModel* Model() const override;
    QuarnDeviceController* Device() const override;
    engine::Dropdown* SpeedDropdown() const override;
    engine::Dropdown* SoundDropdown() const override;
    // Only the controller's level: model and robot follow at the next SetSpeed.
    void OnSpeedSelected(int option) override { _speed = option + 1; }

private:
    engine::Routine ApplyInSteps(std::shared_ptr<QuarnControlInfo> snapshot);
};

} // namespace kelo

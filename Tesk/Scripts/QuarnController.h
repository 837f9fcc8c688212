#pragma once

#include "Engine/Core/Ref.h"
#include "Scripts/ArmRobotController.h"

namespace kelo {

// The robot controller of screens with the physics model: clamps every request to the axis
// table, mirrors it on the model and queues it for the robot. Every reference is optional.
class QuarnController : public ArmRobotController {
public:
    engine::Ref<IRobotModel> quarnModelController;
    engine::Ref<QuarnDeviceController> deviceController;
    // Puts all axes at the home angle in the first frame.
    bool initializePose = false;

    QuarnController()
        : ArmRobotController(2)
    {
    }

    std::string StatusText() const override;
    void SetControlInfo(std::shared_ptr<IControlInfo> controlInfo) override;

    // Queues the factory reset; nothing else changes.
    void FactoryInit();
    // Axis to the home angle and a calibration command for it; no pose packet.
    void Calibration(int index);

protected:
    void Start() override;
    void Update() override;

    IRobotModel* Model() const override;
    QuarnDeviceController* Device() const override;
    engine::Dropdown* SpeedDropdown() const override;
    engine::Dropdown* SoundDropdown() const override;
    void OnSpeedSelected(int option) override;
};

} // namespace kelo

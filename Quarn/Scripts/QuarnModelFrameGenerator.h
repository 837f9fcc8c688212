#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Quarn/Scripts/ModelAxisStatus.h"
#include "Scripts/IRobotModel.h"

#include <string>
#include <vector>

namespace kelo {

class QuarnModelPoseController;

// The kinematic model: each frame every axis moves toward its target at a planned speed, so
// that all axes that move start and arrive together.
class QuarnModelFrameGenerator : public engine::Component, public IRobotModel {
public:
    void SetModelPoseController(engine::Ref<QuarnModelPoseController> controller) { _modelPoseController = controller; }

    void SetPose(std::span<const float> pose) override;
    void SetAxisPosition(int index, float position) override;
    // Levels outside 1..5 are clamped; the new level applies from the next re-planning.
    void SetSpeed(int speed) override;
    void SetSound(int sound) { _sound = sound; }
    void SetControlInfo(const std::shared_ptr<IControlInfo>& controlInfo);
    // Re-plans every axis's velocity from where it is now.
    void UpdatePose();

    // The six current (not target) positions.
    std::shared_ptr<IControlInfo> ControlInfo() const override;
    bool InMotion() const;
    std::string StatusText() const { return ""; }
    const std::vector<ModelAxisStatus>& AxisStatuses() const { return _modelAxisStatuses; }

protected:
    void Start() override;
    void Update() override;

private:
    ModelAxisStatus& Axis(int index);

    engine::Ref<QuarnModelPoseController> _modelPoseController;
    int _speed = 3;
    int _sound = 0;
    std::vector<ModelAxisStatus> _modelAxisStatuses;
};

} // namespace kelo

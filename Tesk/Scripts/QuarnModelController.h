#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/IRobotModel.h"
#include "Tesk/Scripts/ArticulationJointController.h"
#include "Tesk/Scripts/GripperController.h"

#include <vector>

namespace kelo {

// The physics model: on every command each joint gets a speed such that all joints that move
// arrive together; the joints then walk their drives there. It drives the four Tesk axes only.
class QuarnModelController : public engine::Component, public IRobotModel {
public:
    engine::Ref<ArticulationJointController> teskShoulder;
    engine::Ref<ArticulationJointController> teskElbow;
    engine::Ref<ArticulationJointController> teskWrist;
    engine::Ref<GripperController> teskGripper;
    // The Morv joints are wired by the layout but not driven by the model.
    engine::Ref<ArticulationJointController> morvShoulder;
    engine::Ref<ArticulationJointController> morvElbow;

    void SetPose(std::span<const float> pose) override;
    // Each joint of the pose stands at its angle at once, at rest, as SetPose's goals would be.
    void SetAxisPosition(int index, float position) override;
    // Levels outside 1..5 are clamped; the level applies from the next move.
    void SetSpeed(int speed) override;
    void SetSound(int sound) { _sound = sound; }
    // Gives every joint its speed for the synchronised move.
    void UpdatePose();
    bool InMotion() const;
    // The joints' actual angles, the speed level and the sound; null without joints.
    std::shared_ptr<IControlInfo> ControlInfo() const override;

protected:
    void Start() override;

private:
    // The joints in axis order, skipping absent references; they may have gone since.
    std::vector<IJointController*> Axes() const;

    int _speed = 3;
    int _sound = 0;
    std::vector<engine::ObjectId> _axies;
};

} // namespace kelo

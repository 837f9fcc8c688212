#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Tesk/Scripts/IJointController.h"
#include "Tesk/Scripts/JointStall.h"

#include <optional>

namespace kelo {

class LuggageObject;

// The gripper joint (axis 3), on the first finger: turns gripper angles into finger angles,
// drives both fingers together and stops closing once it holds a payload, or when the fingers
// are held back by anything else. Increasing the
// gripper angle closes it.
class GripperController : public engine::Component, public IJointController {
public:
    static constexpr float ANGLE_RATIO = 0.8333333f; // finger degrees per gripper degree
    // Finger targets stop at this gripper angle, whatever the goal.
    static constexpr float kFingerCap = 90;

    // The second finger; layout reference.
    engine::Ref<engine::ArticulationBody> connectedGripper;

    // The first finger's joint position over ANGLE_RATIO: the gripper angle in radians.
    float GripperPosition() const;
    float CurrentPosition() const override;
    float TargetPosition() const override { return _targetPosition; }
    float Difference() const override { return _targetPosition - CurrentPosition(); }
    // Up to the cap only, and nothing while closing on a held payload: fingers that cannot move
    // must not slow the other joints' move.
    float DistanceToGo() const override;
    bool InMotion() const override { return _inMotion; }
    bool Grapped() const { return _grabbed; }
    // Clamped to the first finger drive's limits, taken as gripper degrees.
    float SetTargetPosition(float targetPosition) override;
    // Opening (a negative speed) first lets go of a held payload, unless the goal is still the
    // angle the gripper stopped at when it caught it: fingers that settled a hair past that
    // angle are not told to open when another joint's move re-plans every joint. A gripper
    // exactly at its goal does not start.
    void Rotate(float speed) override;
    // The fingers stand at the goal's finger angle, no further than the cap.
    void Place(float targetPosition) override;
    void SetLuggage(LuggageObject& luggage);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::ArticulationBody& GripperA() const;

    engine::Ref<engine::ArticulationBody> _gripperA;
    float _targetPosition = 0;
    float _speed = 0;
    bool _inMotion = false;
    bool _grabbed = false;
    engine::Ref<LuggageObject> _grabbedObject;
    // The goal pinned where the fingers stopped on a held payload.
    std::optional<float> _heldAt;
    JointStall _stall;
};

} // namespace kelo

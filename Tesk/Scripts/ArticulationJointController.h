#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/ArticulationBody.h"
#include "Tesk/Scripts/IJointController.h"
#include "Tesk/Scripts/JointStall.h"

namespace kelo {

// One revolute joint of the physics model: walks the drive target of the ArticulationBody on
// its own object toward the goal, one physics step at a time. A walk held back by contact ends
// where the joint stopped, its drive aimed at the goal.
class ArticulationJointController : public engine::Component, public IJointController {
public:
    float CurrentPosition() const override;
    float TargetPosition() const override { return _targetPosition; }
    float Difference() const override { return _targetPosition - CurrentPosition(); }
    bool InMotion() const override { return _inMotion; }
    float SetTargetPosition(float targetPosition) override;
    void Rotate(float speed) override;
    void Place(float targetPosition) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::ArticulationBody& Body() const;

    engine::Ref<engine::ArticulationBody> _body;
    float _targetPosition = 0;
    float _speed = 0;
    bool _inMotion = false;
    JointStall _stall;
};

} // namespace kelo

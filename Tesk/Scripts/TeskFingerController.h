#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/ArticulationBody.h"

namespace kelo {

// A finger that follows its own goal each frame at its own speed, writing only its drive's
// target. With its starting values (goal 0, speed 0) it pins the finger where it is, so no
// layout puts one on a finger the gripper drives.
class TeskFingerController : public engine::Component {
public:
    // Degrees, from the finger's joint position.
    float CurrentPosition() const;
    // The speed is taken as its magnitude.
    void SetDynamicsFactors(float targetPosition, float speed);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ArticulationBody> _articulationBody;
    float _targetPosition = 0;
    float _speed = 0;
};

} // namespace kelo

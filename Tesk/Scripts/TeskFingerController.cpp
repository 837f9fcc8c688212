/*
 * Places the drive target one frame's step from the measured angle, so a finger that is held back
 * does not build up a distant target. SetDynamicsFactors supplies the goal and speed that Update
 * uses; without the body looked up in Start, Update does nothing and the position reads 0.
 */
#include "Tesk/Scripts/TeskFingerController.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"

#include <cmath>

namespace kelo {

void TeskFingerController::Start()
{
    _articulationBody = GetComponent<engine::ArticulationBody>();
}

float TeskFingerController::CurrentPosition() const
{
    const engine::ArticulationBody* body = _articulationBody.Get();
    return body ? body->JointPosition() * engine::kRadToDeg : 0.0f;
}

void TeskFingerController::SetDynamicsFactors(float targetPosition, float speed)
{
    _targetPosition = targetPosition;
    _speed = std::abs(speed);
}

void TeskFingerController::Update()
{
    engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr)
        return;
    const float current = CurrentPosition();
    if (current == _targetPosition)
        return;
    const float difference = _targetPosition - current;
    // The sign comes from the difference alone. At speed 30 and a 0.02 s frame the step is 0.6, so
    // a finger at 10 with goal 10.5 gets the goal itself and does not overshoot.
    const float step = GetTime().DeltaTime() * (difference >= 0 ? _speed : -_speed);
    body->SetDriveTarget(std::abs(difference) < std::abs(step) ? _targetPosition : current + step);
}

} // namespace kelo

/*
 * Walks one joint to a goal: SetTargetPosition stores the goal within the drive's limits, Rotate
 * starts the walk at a signed speed, and FixedUpdate moves the drive one step ahead of the joint
 * until JointStep or JointStall ends the walk. Goals, steps and drive targets are in degrees,
 * while the body's joint position is in radians.
 */
#include "Tesk/Scripts/ArticulationJointController.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"
#include "Tesk/Scripts/JointStep.h"

#include <algorithm>

namespace kelo {

void ArticulationJointController::Start()
{
    _body = GetComponent<engine::ArticulationBody>();
}

// Falls back to a lookup on the object, so calls that come before Start has filled _body still
// work; throws when there is no body at all.
engine::ArticulationBody& ArticulationJointController::Body() const
{
    if (auto* body = _body.Get())
        return *body;
    if (auto* body = GetComponent<engine::ArticulationBody>())
        return *body;
    throw engine::MissingObjectError(
        "ArticulationJointController needs an ArticulationBody on " + GetGameObject().Name());
}

float ArticulationJointController::CurrentPosition() const
{
    return Body().JointPosition() * engine::kRadToDeg;
}

float ArticulationJointController::SetTargetPosition(float targetPosition)
{
    const engine::ArticulationDrive& drive = Body().Drive();
    _targetPosition = std::min(std::max(targetPosition, drive.lowerLimit), drive.upperLimit);
    return _targetPosition - CurrentPosition();
}

void ArticulationJointController::Rotate(float speed)
{
    _speed = speed;
    _inMotion = true;
    _stall.Reset();
}

void ArticulationJointController::Place(float targetPosition)
{
    SetTargetPosition(targetPosition);
    _speed = 0;
    _inMotion = false;
    Body().SetJointPosition(_targetPosition * engine::kDegToRad);
}

void ArticulationJointController::FixedUpdate()
{
    if (!_inMotion)
        return;
    const float step = _speed * GetTime().FixedDeltaTime();
    const float current = CurrentPosition();
    JointStep next = JointStep::Next(current, _targetPosition, _targetPosition, step);
    if (!next.arrived && _stall.Stopped(current, step))
        next = {_targetPosition, true};
    if (next.arrived) {
        // Cleared before the drive is written below, so the last step sends the goal with a target
        // velocity of 0.
        _speed = 0;
        _inMotion = false;
    }
    engine::ArticulationBody& body = Body();
    engine::ArticulationDrive drive = body.Drive();
    drive.target = next.target;
    drive.targetVelocity = _speed;
    body.SetDrive(drive);
}

} // namespace kelo

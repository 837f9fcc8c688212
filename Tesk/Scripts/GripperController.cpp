/*
 * Runs the gripper in gripper degrees and scales by ANGLE_RATIO where it reads or writes a finger.
 * A goal is stored first, then Rotate decides whether to let go of the payload and starts the
 * walk, and FixedUpdate steps both fingers with the same target and velocity. SetLuggage marks a
 * payload as held, which turns the next closing step into a stop.
 */
#include "Tesk/Scripts/GripperController.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"
#include "Tesk/Scripts/JointStep.h"
#include "Tesk/Scripts/LuggageObject.h"

#include <algorithm>
#include <cmath>

namespace kelo {
namespace {

void WriteDrive(engine::ArticulationBody& body, float target, float velocity)
{
    engine::ArticulationDrive drive = body.Drive();
    drive.target = target;
    drive.targetVelocity = velocity;
    body.SetDrive(drive);
}

} // namespace

void GripperController::Start()
{
    _gripperA = GetComponent<engine::ArticulationBody>();
}

engine::ArticulationBody& GripperController::GripperA() const
{
    if (auto* body = _gripperA.Get())
        return *body;
    if (auto* body = GetComponent<engine::ArticulationBody>())
        return *body;
    throw engine::MissingObjectError("GripperController needs an ArticulationBody on " + GetGameObject().Name());
}

float GripperController::GripperPosition() const
{
    return GripperA().JointPosition() / ANGLE_RATIO;
}

float GripperController::CurrentPosition() const
{
    return GripperPosition() * engine::kRadToDeg;
}

float GripperController::DistanceToGo() const
{
    const float current = CurrentPosition();
    if (_grabbed && _targetPosition > current)
        return 0;
    // With the fingers at 60 and a goal of 100 this gives 30, not 40, as the cap is 90.
    return std::abs(std::min(_targetPosition, kFingerCap) - current);
}

float GripperController::SetTargetPosition(float targetPosition)
{
    const engine::ArticulationDrive& drive = GripperA().Drive();
    _targetPosition = std::min(std::max(targetPosition, drive.lowerLimit), drive.upperLimit);
    return _targetPosition - CurrentPosition();
}

void GripperController::Rotate(float speed)
{
    // Exact equality is meant: FixedUpdate stores one value in both fields, so they differ only
    // once another goal is set.
    const bool holdsWhereItStopped = _heldAt && *_heldAt == _targetPosition;
    if (speed < 0 && _grabbed && !holdsWhereItStopped) {
        if (LuggageObject* luggage = _grabbedObject.Get())
            luggage->ReleaseGrab();
        _grabbed = false;
        _grabbedObject = nullptr;
        _heldAt.reset();
    }
    if (Difference() != 0) {
        _speed = speed;
        _inMotion = true;
        _stall.Reset();
    }
}

void GripperController::Place(float targetPosition)
{
    SetTargetPosition(targetPosition);
    _speed = 0;
    _inMotion = false;
    // A goal of 45 puts both fingers at 37.5 degrees, about 0.654 radians.
    const float finger = std::min(_targetPosition, kFingerCap) * ANGLE_RATIO * engine::kDegToRad;
    GripperA().SetJointPosition(finger);
    if (engine::ArticulationBody* second = connectedGripper.Get())
        second->SetJointPosition(finger);
}

void GripperController::SetLuggage(LuggageObject& luggage)
{
    _grabbedObject = luggage;
    _grabbed = true;
    _heldAt.reset();
}

void GripperController::FixedUpdate()
{
    if (!_inMotion)
        return;
    float step = _speed * GetTime().FixedDeltaTime();
    // Closing from 50 toward 80, the goal becomes 50, so JointStep finds the joint on its goal and
    // ends the walk in this same step. Opening steps are negative and pass by.
    if (_grabbed && step >= 0) {
        // Holding something: closing stops where the fingers are.
        _targetPosition = CurrentPosition();
        _heldAt = _targetPosition;
        step = 0;
    }
    // A goal past the cap is reached when the fingers stand at the cap, so the motion ends.
    const float current = CurrentPosition();
    JointStep next = JointStep::Next(current, _targetPosition, std::min(_targetPosition, kFingerCap), step);
    if (!next.arrived && _stall.Stopped(current, step))
        next = {_targetPosition, true};
    if (next.arrived) {
        _speed = 0;
        _inMotion = false;
    }
    // A walk that ends returns the full goal, so the cap is applied here: a goal of 100 is cut to
    // 90, about 75 finger degrees.
    const float fingerTarget = std::min(next.target, kFingerCap) * ANGLE_RATIO;
    const float fingerVelocity = _speed * ANGLE_RATIO;
    WriteDrive(GripperA(), fingerTarget, fingerVelocity);
    if (engine::ArticulationBody* second = connectedGripper.Get())
        WriteDrive(*second, fingerTarget, fingerVelocity);
}

} // namespace kelo

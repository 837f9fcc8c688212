/*
 * Holds the settings of one chain body and passes changes on to the physics scene. Mass, axis,
 * enabling and disabling go through Changed, which reports the body to the scene; drive edits are
 * only stored, and a new target or target velocity asks for a frame. Joint state is read from the
 * scene, not kept here.
 */
#include "Engine/Physics/ArticulationBody.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Bullet/PhysicsScene.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

bool ArticulationBody::IsRoot() const
{
    // Bodies that are disabled or on inactive objects do not count, so disabling the topmost body
    // makes the next one below it a root.
    for (const GameObject* node = GetGameObject().Parent(); node != nullptr; node = node->Parent())
        if (const auto* body = node->GetComponent<ArticulationBody>(); body && body->IsActiveAndEnabled())
            return false;
    return true;
}

void ArticulationBody::SetMass(float mass)
{
    _mass = mass;
    Changed();
}

void ArticulationBody::SetJointAxis(Vec3 axis)
{
    _jointAxis = axis;
    Changed();
}

void ArticulationBody::SetDrive(const ArticulationDrive& drive)
{
    // New limits, stiffness, damping or force are stored without asking for a frame.
    const bool driven = drive.target != _drive.target || drive.targetVelocity != _drive.targetVelocity;
    _drive = drive;
    if (driven)
        DriveChanged();
}

void ArticulationBody::SetDriveTarget(float degrees)
{
    if (degrees != _drive.target)
        DriveChanged();
    _drive.target = degrees;
}

void ArticulationBody::SetDriveTargetVelocity(float degreesPerSecond)
{
    if (degreesPerSecond != _drive.targetVelocity)
        DriveChanged();
    _drive.targetVelocity = degreesPerSecond;
}

void ArticulationBody::DriveChanged()
{
    // The joint starts to move in the next frame's steps, which a resting loop must run; its
    // moves then ask for the frames after (Transform).
    GetWorld().Frames().RequestFrame();
}

void ArticulationBody::SetJointPosition(float radians)
{
    // The limits are in degrees, so the angle is converted before clamping: with the default
    // limits, 4 radians is about 229 degrees and becomes 180. The scene gets the clamped angle,
    // matching the target.
    const float degrees = std::clamp(radians * kRadToDeg, _drive.lowerLimit, _drive.upperLimit);
    _drive.target = degrees;
    _drive.targetVelocity = 0;
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Scene().PlaceJoint(*this, degrees * kDegToRad);
}

float ArticulationBody::JointPosition() const
{
    PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    return physics ? physics->Scene().JointOf(*this).position : 0.0f;
}

float ArticulationBody::JointVelocity() const
{
    PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
    return physics ? physics->Scene().JointOf(*this).velocity : 0.0f;
}

void ArticulationBody::Changed()
{
    if (PhysicsWorld* physics = PhysicsWorld::Of(GetWorld()))
        physics->Scene().ArticulationChanged(*this);
}

void ArticulationBody::OnEnable()
{
    Changed();
}

void ArticulationBody::OnDisable()
{
    Changed();
}

} // namespace engine

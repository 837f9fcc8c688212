#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/ArticulationDrive.h"

namespace engine {

// One body of an articulated chain. The topmost one of a hierarchy is the chain's fixed root;
// every ArticulationBody below it is a link joined to the nearest one above it by a revolute
// joint at the link object's origin, turning about `JointAxis` (in the link's own frame) from
// the pose the objects have when the chain is built (joint position 0). Its colliders are the
// ones on its object and on descendants without a body of their own. The physics step writes
// each link's pose to its object's transform.
class ArticulationBody : public Component {
public:
    bool IsRoot() const;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    Vec3 JointAxis() const { return _jointAxis; }
    void SetJointAxis(Vec3 axis);

    // Replaces the whole drive: read it, change what is meant, write it back. The drive never
    // aims outside its limits, whatever the target.
    const ArticulationDrive& Drive() const { return _drive; }
    void SetDrive(const ArticulationDrive& drive);
    void SetDriveTarget(float degrees);
    void SetDriveTargetVelocity(float degreesPerSecond);

    // Puts the joint at `radians` at once, at rest, kept within the drive's limits; the drive
    // targets the same angle with no velocity, so the joint stays. The link's object and those
    // below it take their new poses at once. Without a physics world only the drive is set.
    void SetJointPosition(float radians);
    // The joint's position (radians) and velocity (radians per second); 0 before it is built.
    float JointPosition() const;
    float JointVelocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    void DriveChanged();

    float _mass = 0.1f;
    Vec3 _jointAxis {0, 0, 1};
    ArticulationDrive _drive;
};

} // namespace engine

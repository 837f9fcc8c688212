/*
 * Builds a miniature robot in a physics world, so that tests of joints, gripper and model run
 * against simulated bodies. SetUp makes the root body, hangs joints and fingers under it as
 * siblings, and then wires their controllers into the model. The helpers create payloads, step the
 * world until the model rests and read back the speed a drive was given. Tests share the pointers
 * that SetUp fills in.
 */
#pragma once

#include "Engine/Physics/BoxCollider.h"
#include "Tesk/Scripts/ArticulationJointController.h"
#include "Tesk/Scripts/GripperController.h"
#include "Tesk/Scripts/LuggageObject.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "tests/Engine/Physics/PhysicsFixture.h"

namespace kelo::testing {

// A small physics model for the joint components: three joints turning about the vertical (so
// gravity does not load them), limits 0..180, and a two-finger gripper 20 cm away whose plates
// hang down on either side of x = 0 and close toward it. Fingers are limited to 0..110.
class PhysicsRobotRig : public testing_support::PhysicsFixture {
protected:
    static constexpr float kFingerPivotHeight = 0.05f;
    static constexpr float kGripperZ = 0.2f;

    // The order matters: Joint and Finger parent their objects to robot, and the gripper
    // controller sits on finger A but needs finger B's body.
    void SetUp() override
    {
        robot = &world.CreateObject("Robot");
        robot->AddComponent<engine::ArticulationBody>();
        shoulder = &Joint("Shoulder", {0, 0, 0});
        elbow = &Joint("Elbow", {0.1f, 0, 0});
        wrist = &Joint("Wrist", {0.2f, 0, 0});
        // The axes are opposite, so the same positive angle on both drives swings the two plates
        // toward each other.
        fingerA = &Finger("Finger A", -0.03f, {0, 0, 1});
        fingerB = &Finger("Finger B", 0.03f, {0, 0, -1});
        gripper = &fingerA->AddComponent<GripperController>();
        gripper->connectedGripper = fingerB->GetComponent<engine::ArticulationBody>();
        model = &robot->AddComponent<QuarnModelController>();
        model->teskShoulder = shoulder;
        model->teskElbow = elbow;
        model->teskWrist = wrist;
        model->teskGripper = gripper;
    }

    // Joints and fingers share the drive's strength and differ just in their range, given in
    // degrees.
    static engine::ArticulationDrive Drive(float lower, float upper)
    {
        engine::ArticulationDrive drive;
        drive.lowerLimit = lower;
        drive.upperLimit = upper;
        drive.stiffness = 20;
        drive.damping = 1;
        drive.forceLimit = 1;
        return drive;
    }

    ArticulationJointController& Joint(const char* name, engine::Vec3 position)
    {
        engine::GameObject& joint = world.CreateObject(name, robot);
        joint.GetTransform().SetLocalPosition(position);
        // Centred 3 cm out and 6 cm long, the box starts at the pivot and reaches to z = 0.06.
        joint.AddComponent<engine::BoxCollider>(engine::Vec3(0.02f, 0.02f, 0.06f)).SetCenter({0, 0, 0.03f});
        auto& body = joint.AddComponent<engine::ArticulationBody>();
        body.SetJointAxis({0, 1, 0});
        body.SetMass(0.05f);
        body.SetDrive(Drive(0, 180));
        return joint.AddComponent<ArticulationJointController>();
    }

    engine::GameObject& Finger(const char* name, float x, engine::Vec3 axis)
    {
        engine::GameObject& finger = world.CreateObject(name, robot);
        finger.GetTransform().SetLocalPosition({x, kFingerPivotHeight, kGripperZ});
        // The 4 cm plate is centred 2 cm below its pivot, so from a height of 0.05 it hangs down
        // to 0.01.
        finger.AddComponent<engine::BoxCollider>(engine::Vec3(0.005f, 0.04f, 0.02f)).SetCenter({0, -0.02f, 0});
        auto& body = finger.AddComponent<engine::ArticulationBody>();
        body.SetJointAxis(axis);
        body.SetMass(0.02f);
        body.SetDrive(Drive(0, 110));
        return finger;
    }

    // A 2 cm payload with a trigger skin of 2 mm, both fingers listed.
    LuggageObject& Payload(const char* name, engine::Vec3 position)
    {
        engine::GameObject& payload = Box(name, position);
        payload.AddComponent<engine::BoxCollider>(engine::Vec3(0.024f)).SetTrigger(true);
        auto& luggage = payload.AddComponent<LuggageObject>();
        luggage.grippers = {fingerA, fingerB};
        luggage.gripperController = gripper;
        return luggage;
    }

    // Steps until the model stops, at most `limit` steps; false if it never did.
    bool SettleModel(int limit = 1000)
    {
        // A step runs before the first check, so a model already at rest still costs one step.
        for (int i = 0; i < limit; ++i) {
            Steps(1);
            if (!model->InMotion())
                return true;
        }
        return false;
    }

    // Looks up the body beside the given component, so passing the gripper reads finger A's drive.
    // The result is the commanded speed, not the measured one.
    float DriveVelocity(const engine::Component& joint) const
    {
        return joint.GetComponent<engine::ArticulationBody>()->Drive().targetVelocity;
    }

    engine::GameObject* robot = nullptr;
    ArticulationJointController* shoulder = nullptr;
    ArticulationJointController* elbow = nullptr;
    ArticulationJointController* wrist = nullptr;
    engine::GameObject* fingerA = nullptr;
    engine::GameObject* fingerB = nullptr;
    GripperController* gripper = nullptr;
    QuarnModelController* model = nullptr;
};

} // namespace kelo::testing

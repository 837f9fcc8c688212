#pragma once

#include "App/Screens/Parts/WorldScale.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/ArticulationDrive.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

class ArticulationJointController;
class GripperController;
class QuarnModelController;
class QuarnModelPoseController;

// The procedural desk robot: the Tesk arm (turntable, 45 mm to the elbow, 70 mm upper arm,
// 40 mm forearm to a two-finger gripper of 35 mm) and beside it the Morv module with its
// turntable and tilting head. Every joint object rests at the orientation of 0 degrees on its
// axis (arm straight out along +x), as both models expect.
//
// One geometry serves two worlds: the title's kinematic robot in millimetres, and the physics
// robot of the physics screens in metres, whose joints are articulation bodies with position
// drives and whose links and fingers carry colliders.
class RobotModel {
public:
    // The radius of the arm's base plate, in millimetres.
    static constexpr float kBaseRadius = 34;
    // Where the Morv module stands, beside the arm, in millimetres.
    static constexpr engine::Vec3 kMorvBase {95, 0, -35};

    struct Options {
        WorldScale scale = WorldScale::Millimetres();
        // Articulation bodies, drives, colliders and the joint components.
        bool physics = false;
    };

    // The drive settings of the physics robot. The joint components put each drive target one
    // physics step ahead of the joint, with the step's speed as target velocity; the drive then
    // turns the joint at targetVelocity + stiffness * (target - angle), so a stiffness k makes
    // an unloaded joint run k * step time faster than asked. At 1.5 per second and 0.01 s steps
    // that is 1.5 %, well inside the 3 % the arrival of a synchronised move may differ by,
    // while standing errors (a push, a payload) still close within a second. The force limits
    // carry the arm's own weight many times over; the fingers' is small, so a closing finger
    // stops against a payload instead of pressing through it. The wrist's is a small part of the
    // elbow's, still three times what it holds up with a payload: a forearm pressed onto the
    // desk pushes its elbow up by several times the wrist's torque, and a wrist as strong as the
    // elbow lifted it and folded the arm through the desk.
    struct Drives {
        static constexpr float kStiffness = 1.5f;
        static constexpr float kArmForceLimit = 2; // newton metres
        static constexpr float kWristForceLimit = 0.05f;
        static constexpr float kFingerForceLimit = 0.05f;
        // The axis table's ranges: arm joints 0..170; fingers 0..110 taken as gripper degrees.
        static constexpr float kArmUpperLimit = 170;
        static constexpr float kFingerUpperLimit = 110;

        static engine::ArticulationDrive Arm();
        static engine::ArticulationDrive Wrist();
        static engine::ArticulationDrive Finger();
    };

    struct Parts {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::GameObject> TeskA1;
        engine::Ref<engine::GameObject> TeskA2;
        engine::Ref<engine::GameObject> TeskA3;
        engine::Ref<engine::GameObject> TeskGripperRight;
        engine::Ref<engine::GameObject> TeskGripperLeft;
        engine::Ref<engine::GameObject> TeskEndEffector;
        engine::Ref<engine::GameObject> MorvA1;
        engine::Ref<engine::GameObject> MorvA2;
        engine::Ref<engine::GameObject> MorvHead;
        // Points the gauges of axes 1 to 4 point at.
        engine::Ref<engine::GameObject> axisPoints[4];
        // The rubber pads of the right and left finger: what must touch a payload to grab it.
        engine::Ref<engine::GameObject> fingerPads[2];

        // Physics robot only.
        engine::Ref<ArticulationJointController> shoulderJoint;
        engine::Ref<ArticulationJointController> elbowJoint;
        engine::Ref<ArticulationJointController> wristJoint;
        engine::Ref<GripperController> gripper;
        engine::Ref<ArticulationJointController> morvShoulderJoint;
        engine::Ref<ArticulationJointController> morvElbowJoint;
    };

    // The kinematic robot in millimetres.
    static Parts Build(engine::World& world, engine::GameObject* parent);
    static Parts Build(engine::World& world, engine::GameObject* parent, const Options& options);
    // Hands the joint objects to the kinematic model's pose controller.
    static void Wire(const Parts& parts, QuarnModelPoseController& poseController);
    // Hands the joints of a physics robot to the physics model.
    static void Wire(const Parts& parts, QuarnModelController& model);
};

} // namespace kelo

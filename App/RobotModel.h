#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

class QuarnModelPoseController;

// The procedural desk robot in millimetres: the Tesk arm (turntable, 45 mm to the elbow,
// 70 mm upper arm, 40 mm forearm to a two-finger gripper of 35 mm) and beside it the Morv
// module with its turntable and tilting head. Every joint object rests at the orientation of
// 0 degrees on its axis (arm straight out along +x), as the kinematic model expects; the
// model's first frame turns them to the home pose.
class RobotModel {
public:
    // Where the Morv module stands, beside the arm.
    static constexpr engine::Vec3 kMorvBase {95, 0, -35};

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
    };

    static Parts Build(engine::World& world, engine::GameObject* parent);
    // Hands the joint objects to the kinematic model's pose controller.
    static void Wire(const Parts& parts, QuarnModelPoseController& poseController);
};

} // namespace kelo

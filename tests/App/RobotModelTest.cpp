/*
 * Builds the procedural robot in a bare world, drives its joints through a frame generator and a
 * pose controller, and checks where the parts end up. A test sends a pose of six angles in
 * degrees, lets the walk finish, then reads the transforms: the arm's tip against the forward
 * kinematics, the two fingers against each other, and the Morv head against its pivot.
 */
#include "App/RobotModel.h"

#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"
#include "Scripts/ArmKinematics.h"
#include "tests/Support/EngineFixture.h"

#include <glm/geometric.hpp>

#include <vector>

namespace kelo {
namespace {

// The procedural robot driven by the kinematic model.
class RobotModelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        parts = RobotModel::Build(world, nullptr);
        auto& driver = world.CreateObject("Driver");
        auto& poses = driver.AddComponent<QuarnModelPoseController>();
        RobotModel::Wire(parts, poses);
        generator = &driver.AddComponent<QuarnModelFrameGenerator>();
        generator->SetModelPoseController(poses);
        Step();
    }

    // Robot frame (z up) to the world (y up).
    static engine::Vec3 ToWorld(engine::Vec3 robot) { return {robot.x, robot.z, robot.y}; }
    void MoveTo(const std::vector<float>& pose)
    {
        // Two hundred frames of 0.01 s give the walk two simulated seconds to finish, so the
        // transforms are read at rest.
        generator->SetSpeed(5);
        generator->SetPose(pose);
        Step(200, 0.01);
    }

    RobotModel::Parts parts;
    // Borrowed from the driver object, which holds the component; null until SetUp has run.
    QuarnModelFrameGenerator* generator = nullptr;
};

TEST_F(RobotModelTest, TheTipIsWhereTheArmKinematicsPutIt)
{
    const std::vector<std::vector<float>> poses {
        {90, 90, 90, 90, 90, 90},
        {0, 0, 0, 90, 90, 90},
        {45, 60, 30, 60, 20, 120},
        {150, 45, 80, 45, 60, 50},
        {10, 135, 160, 90, 170, 10},
    };
    for (const auto& pose : poses) {
        MoveTo(pose);
        // The kinematics answer in the robot's z-up frame, so the result has its y and z swapped
        // before it is compared with the world position.
        const engine::Vec3 expected = ToWorld(ArmKinematics::Forward(ArmKinematics::kLinks, pose));
        const engine::Vec3 tip = parts.TeskEndEffector->GetTransform().Position();
        EXPECT_LT(glm::distance(tip, expected), 0.05f) << pose[0] << " " << pose[1] << " " << pose[2];
    }
}

TEST_F(RobotModelTest, FingersMeetAt45AndOpenSymmetrically)
{
    const auto fingerDirection = [&](const engine::Ref<engine::GameObject>& finger) {
        // Turning the x axis by the child's rotation gives the way the finger points, whatever its
        // position.
        return finger->Child(0)->GetTransform().Rotation() * engine::Vec3(1, 0, 0);
    };
    MoveTo({0, 0, 0, 45, 90, 90});
    // Arm straight out along +x: the closed fingers run along it.
    EXPECT_LT(glm::distance(fingerDirection(parts.TeskGripperLeft), engine::Vec3(1, 0, 0)), 1e-3f);
    EXPECT_LT(glm::distance(fingerDirection(parts.TeskGripperRight), engine::Vec3(1, 0, 0)), 1e-3f);
    MoveTo({0, 0, 0, 90, 90, 90});
    const engine::Vec3 left = fingerDirection(parts.TeskGripperLeft);
    const engine::Vec3 right = fingerDirection(parts.TeskGripperRight);
    // A unit direction with z above 0.6 has swung more than 36 degrees out of the arm's line.
    EXPECT_GT(left.z, 0.6f);
    EXPECT_NEAR(left.z, -right.z, 1e-3f);
    EXPECT_NEAR(left.y, 0, 1e-3f);
}

TEST_F(RobotModelTest, MorvTurnsAboutTheVerticalAndTiltsItsHeadUp)
{
    // Subtracting the pivot leaves the link's own direction; the link's length drops out when it
    // is normalized.
    const engine::Vec3 pivot = RobotModel::kMorvBase + engine::Vec3(0, 34, 0);
    MoveTo({90, 90, 90, 90, 90, 90});
    // Home: the link stands straight up.
    const engine::Vec3 up = parts.MorvHead->GetTransform().Position() - pivot;
    EXPECT_NEAR(glm::normalize(up).y, 1, 1e-3f);
    // With the last angle at 0 the link lies flat, and the fifth angle picks its heading: 0 gives
    // world +x, 90 gives world -z.
    MoveTo({90, 90, 90, 90, 0, 0});
    const engine::Vec3 flat = parts.MorvHead->GetTransform().Position() - pivot;
    EXPECT_NEAR(glm::normalize(flat).x, 1, 1e-3f);
    MoveTo({90, 90, 90, 90, 90, 0});
    const engine::Vec3 turned = parts.MorvHead->GetTransform().Position() - pivot;
    EXPECT_NEAR(glm::normalize(turned).z, -1, 1e-3f);
}

} // namespace
} // namespace kelo

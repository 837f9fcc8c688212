#include "App/RobotModel.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Scripts/ArmKinematics.h"
#include "Tesk/Scripts/GripperController.h"
#include "Tesk/Scripts/LuggageObject.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "tests/Engine/Physics/PhysicsFixture.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace kelo {
namespace {

constexpr WorldScale kMetres = WorldScale::Metres();

// The physics robot of the physics screens, standing on a desk whose top is at y = 0, with its
// model and robot controller; no device.
class PhysicsRobotTest : public testing_support::PhysicsFixture {
protected:
    void SetUp() override
    {
        Desk();
        RobotModel::Options options;
        options.scale = kMetres;
        options.physics = true;
        parts = RobotModel::Build(world, nullptr, options);
        engine::GameObject& driver = world.CreateObject("Robot Controller");
        model = &driver.AddComponent<QuarnModelController>();
        RobotModel::Wire(parts, *model);
        controller = &driver.AddComponent<QuarnController>();
        controller->quarnModelController = *model;
        Steps(1);
    }

    // Physics steps until the model stops (at most `limit`), or -1 if it never does.
    int StepsToArrive(int limit = 3000)
    {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (!model->InMotion())
                return i;
        }
        return -1;
    }

    void MoveTo(const std::vector<float>& pose, int speed = 5)
    {
        controller->SetSpeed(speed);
        controller->SetPose(pose);
        ASSERT_GT(StepsToArrive(), 0);
        Steps(50);
    }

    void ReachFor(engine::Vec3 robotPoint)
    {
        ASSERT_TRUE(controller->SetEndeffectorPosition(robotPoint.x, robotPoint.y, robotPoint.z));
        ASSERT_GT(StepsToArrive(), 0);
        Steps(30);
    }

    engine::Vec3 TipInRobotFrame() const
    {
        const engine::Vec3 world = parts.TeskEndEffector->GetTransform().Position() / kMetres.unitsPerMillimetre;
        return {world.x, world.z, world.y};
    }

    float Angle(int axis) const
    {
        const IJointController* joints[]
            = {parts.shoulderJoint.Get(), parts.elbowJoint.Get(), parts.wristJoint.Get(), parts.gripper.Get()};
        return joints[axis]->CurrentPosition();
    }

    // A 2 cm block with a 2 mm trigger skin, gripped by the two finger pads.
    engine::GameObject& Block(engine::Vec3 robotPointMm)
    {
        engine::GameObject& block
            = Box("Block", kMetres.Of(engine::Vec3(robotPointMm.x, robotPointMm.z, robotPointMm.y)), 0.02f, 0.01f);
        block.AddComponent<engine::BoxCollider>(engine::Vec3(0.024f)).SetTrigger(true);
        auto& luggage = block.AddComponent<LuggageObject>();
        luggage.grippers = {parts.fingerPads[0], parts.fingerPads[1]};
        luggage.gripperController = parts.gripper;
        return block;
    }

    // The lowest point of the arm's solid colliders above the desk top, in millimetres.
    float LowestPointOfTheArm() const
    {
        float lowest = 1e9f;
        const auto visit = [&](const auto& self, const engine::GameObject& node) -> void {
            const engine::Transform& transform = node.GetTransform();
            if (const auto* box = node.GetComponent<engine::BoxCollider>(); box && !box->IsTrigger())
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                    lowest = std::min(lowest, transform.TransformPoint(box->Center() + sign * box->Size() / 2.0f).y);
                }
            if (const auto* capsule = node.GetComponent<engine::CapsuleCollider>())
                for (float end : {-1.0f, 1.0f}) {
                    const engine::Vec3 axis(0, end * (capsule->Height() / 2 - capsule->Radius()), 0);
                    lowest = std::min(lowest, transform.TransformPoint(capsule->Center() + axis).y - capsule->Radius());
                }
            for (const engine::GameObject* child : node.Children())
                self(self, *child);
        };
        visit(visit, *parts.TeskA1);
        return lowest / kMetres.unitsPerMillimetre;
    }

    RobotModel::Parts parts;
    QuarnModelController* model = nullptr;
    QuarnController* controller = nullptr;
};

TEST_F(PhysicsRobotTest, TheTipIsWhereTheArmKinematicsPutIt)
{
    const std::vector<std::vector<float>> poses {
        {90, 90, 90, 90},
        {0, 60, 60, 20},
        {45, 60, 30, 60},
        {150, 45, 80, 45},
        {10, 135, 160, 90},
    };
    // The last steps of a move close at the drives' own pace.
    constexpr int kSettle = 200;
    for (const auto& pose : poses) {
        MoveTo(pose);
        Steps(kSettle);
        const engine::Vec3 expected = ArmKinematics::Forward(ArmKinematics::kLinks, pose);
        EXPECT_LT(glm::distance(TipInRobotFrame(), expected), 1.0f) << pose[0] << " " << pose[1] << " " << pose[2];
        for (int axis = 0; axis < 4; ++axis)
            EXPECT_NEAR(Angle(axis), pose[static_cast<std::size_t>(axis)], 0.2f) << "axis " << axis;
    }
}

TEST_F(PhysicsRobotTest, AnUnloadedJointArrivesWithinThreePercentOfTheComputedTime)
{
    struct Case {
        int axis;
        std::vector<float> from;
        float to;
    };
    // 90 degree moves that meet nothing: the forearm never reaches down to the desk.
    const Case cases[] = {
        {0, {30, 90, 90, 45}, 120},
        {1, {90, 60, 60, 45}, 150},
        {1, {90, 150, 60, 45}, 60},
        {2, {90, 90, 20, 45}, 110},
    };
    // Blocks resting on the desk out of the arm's way put contacts in every step.
    Block({-60, 80, 10.5f});
    Block({-90, -40, 10.5f});
    // 90 degrees at 9.3, 18.6, 37.2, 69.75 and 232.5 degrees a second.
    const double computedByLevel[] = {9.6774, 4.8387, 2.4194, 1.2903, 0.3871};
    for (const Case& c : cases)
        for (int level = 1; level <= 5; ++level) {
            MoveTo(c.from);
            controller->SetSpeed(level);
            controller->SetAxisPosition(c.axis, c.to);
            const double computed = computedByLevel[level - 1];
            const double measured = StepsToArrive() * kStep;
            EXPECT_NEAR(measured, computed, 0.03 * computed) << "axis " << c.axis << " level " << level;
            Steps(150);
            EXPECT_NEAR(Angle(c.axis), c.to, 0.3f) << "axis " << c.axis << " level " << level;
        }
}

TEST_F(PhysicsRobotTest, LimitsHoldAgainstTheDrives)
{
    struct Case {
        int axis;
        float asked;
        float limit;
        std::vector<float> from {90, 90, 90, 45};
    };
    // The arm joints stop at 0 and 170; the gripper's fingers at their cap of 90. The elbow
    // goes down with the forearm raised, clear of the desk.
    const Case cases[]
        = {{0, 200, 170}, {1, -40, 0, {90, 90, 10, 45}}, {2, 250, 170}, {1, 190, 170}, {3, 130, 90}, {3, -20, 0}};
    for (const Case& c : cases) {
        MoveTo(c.from);
        controller->SetSpeed(5);
        controller->SetAxisPosition(c.axis, c.asked);
        const float side = c.asked > c.limit ? 1.0f : -1.0f;
        float beyond = -1000;
        for (int i = 0; i < 400; ++i) {
            Steps(1);
            beyond = std::max(beyond, side * (Angle(c.axis) - c.limit));
        }
        EXPECT_LT(beyond, 0.1f) << "axis " << c.axis << " asked " << c.asked;
        // The physics limit acts ahead of the joint: an elbow that gravity pushes toward its
        // limit settles up to a degree short of it.
        EXPECT_NEAR(Angle(c.axis), c.limit, 1.0f) << "axis " << c.axis << " asked " << c.asked;
    }
}

TEST_F(PhysicsRobotTest, AnArmDrivenIntoTheDeskStopsOnItsTop)
{
    struct Case {
        const char* what;
        std::vector<float> from;
        std::vector<float> to;
        int heldAxes; // the axes nearer the base than the one pressing, which keep their goal
    };
    // Every goal puts the fingers or the forearm 20 to 30 mm into the desk.
    const Case cases[] = {
        {"the wrist swings the closed fingers down", {90, 0, 30, 90}, {90, 0, 120, 90}, 2},
        {"the wrist swings the open fingers down", {90, 0, 30, 0}, {90, 0, 120, 0}, 2},
        {"the elbow lowers the hanging forearm", {90, 45, 135, 90}, {90, 0, 90, 90}, 1},
        {"the elbow and the wrist together", {45, 60, 60, 45}, {45, 0, 70, 45}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(c.from);
        ASSERT_GT(LowestPointOfTheArm(), 0.5f);
        controller->SetSpeed(3);
        controller->SetPose(c.to);
        float lowest = 1e9f;
        for (int i = 0; i < 600; ++i) {
            Steps(1);
            lowest = std::min(lowest, LowestPointOfTheArm());
        }
        EXPECT_GT(lowest, -1.5f) << "the arm went into the desk";
        EXPECT_LT(LowestPointOfTheArm(), 1.5f) << "the arm stopped short of the desk";
        EXPECT_FALSE(model->InMotion()) << "the model still presses on toward its goal";
        // Pressing on the desk does not turn the joints nearer the base off their goals.
        for (int axis = 0; axis < c.heldAxes; ++axis)
            EXPECT_NEAR(Angle(axis), c.to[static_cast<std::size_t>(axis)], 1.0f) << "axis " << axis;
    }
}

TEST_F(PhysicsRobotTest, FingersMovedIntoABlockPushItInsteadOfEnteringIt)
{
    struct Case {
        const char* what;
        engine::Vec3 block; // robot frame, millimetres
        float gripper;
        engine::Vec3 over; // where the tip starts, then it goes down to `down` or turns to `turn`
        engine::Vec3 down;
        float turn;
        float pushedAtLeast; // millimetres the block moves on the desk
    };
    const float kNoTurn = -1;
    const Case cases[] = {
        // Closed fingers touching its top take it up: held, it stops on the desk with the arm.
        {"closed fingers pressed down on it", {60.6f, 0, 10.5f}, 90, {60.6f, 0, 50}, {60.6f, 0, -10}, kNoTurn, 0},
        {"an open finger landing on its edge", {60.6f, 20, 10.5f}, 0, {60.6f, 0, 50}, {60.6f, 0, -10}, kNoTurn, 5},
        {"closed fingers swept into its side", {42.85f, 42.85f, 10.5f}, 90, {10.52f, 59.68f, 15}, {10.52f, 59.68f, 5},
            10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& block = Block(c.block);
        Steps(60);
        const engine::Vec3 rest = block.GetTransform().Position();
        controller->SetSpeed(3);
        controller->SetAxisPosition(3, c.gripper);
        ASSERT_GT(StepsToArrive(), 0);
        ReachFor(c.over);
        if (c.turn == kNoTurn) {
            controller->SetEndeffectorPosition(c.down.x, c.down.y, c.down.z);
        } else {
            ReachFor(c.down);
            controller->SetAxisPosition(0, c.turn);
        }
        float lowestArm = 1e9f;
        float lowestBlock = 1;
        for (int i = 0; i < 400; ++i) {
            Steps(1);
            lowestArm = std::min(lowestArm, LowestPointOfTheArm());
            lowestBlock = std::min(lowestBlock, block.GetTransform().Position().y);
        }
        const engine::Vec3 now = block.GetTransform().Position();
        const float moved = glm::distance(engine::Vec2(now.x, now.z), engine::Vec2(rest.x, rest.z));
        EXPECT_GE(moved / kMetres.unitsPerMillimetre, c.pushedAtLeast) << "a finger went into the block";
        // Squeezed between the fingers and the desk, a block gives a few millimetres for a
        // moment; it is never pushed through, and comes to rest on the desk, as does the arm.
        EXPECT_GT(lowestBlock, 0.0065f) << "the block was pressed into the desk";
        EXPECT_GT(now.y, 0.0095f) << "the block rests in the desk";
        EXPECT_GT(lowestArm, -4.0f) << "the arm went into the desk";
        EXPECT_GT(LowestPointOfTheArm(), -1.5f) << "the arm rests in the desk";
        EXPECT_FALSE(model->InMotion());
        controller->SetAxisPosition(3, 0);
        Steps(100);
        world.Destroy(block);
        MoveTo({90, 90, 90, 0});
    }
}

TEST_F(PhysicsRobotTest, TheArmPicksUpABlockCarriesItAndLetsItFallWhereItOpens)
{
    // Forearm straight down over the block: the open fingers' tips stay above it and sweep
    // down around its sides as they close.
    const engine::Vec3 over {60.6f, 0, 30};
    const engine::Vec3 around {60.6f, 0, 5};
    engine::GameObject& block = Block({60.6f, 0, 10.5f});
    Steps(60);
    const engine::Vec3 rest = block.GetTransform().Position();
    ASSERT_NEAR(rest.y, 0.01f, 0.0005f);

    controller->SetSpeed(4);
    controller->SetAxisPosition(3, 0);
    ASSERT_GT(StepsToArrive(), 0);
    ReachFor(over);
    ReachFor(around);
    EXPECT_LT(glm::distance(block.GetTransform().Position(), rest), 0.002f) << "the fingers knocked the block";

    controller->SetAxisPosition(3, 90);
    ASSERT_GT(StepsToArrive(), 0);
    ASSERT_TRUE(parts.gripper->Grapped());
    const float held = Angle(3);
    EXPECT_GT(held, 50);
    EXPECT_LT(held, 85) << "the fingers closed through the block";
    // Lift and carry.
    ReachFor({60.6f, 0, 60});
    EXPECT_GT(block.GetTransform().Position().y, 0.04f);
    controller->SetAxisPosition(0, 60);
    ASSERT_GT(StepsToArrive(), 0);
    // Down to a short drop above the desk.
    ReachFor({30.3f, 52.5f, 25});
    EXPECT_NEAR(Angle(3), held, 1.0f) << "the grip gave way while carrying";
    const engine::Vec3 letGo = block.GetTransform().Position();
    EXPECT_GT(letGo.z, 0.03f);

    controller->SetAxisPosition(3, 0);
    Steps(150);
    EXPECT_FALSE(parts.gripper->Grapped());
    const engine::Vec3 landed = block.GetTransform().Position();
    EXPECT_NEAR(landed.y, 0.01f, 0.001f) << "the block rests on the desk";
    EXPECT_LT(glm::distance(engine::Vec2(landed.x, landed.z), engine::Vec2(letGo.x, letGo.z)), 0.012f);
    EXPECT_EQ(block.Parent(), nullptr);
}

} // namespace
} // namespace kelo

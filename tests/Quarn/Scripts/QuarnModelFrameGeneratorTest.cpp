/*
 * Drives a model's six axes through simulated frames and checks their targets, velocities and
 * arrivals, then the rotations that the same motion gives to joint objects. Setting a target on
 * the generator fixes the velocities at once; Step then moves the current positions and hands them
 * to the pose controller. The first fixture has no joints, the second wires four of them. Both end
 * SetUp with one frame, and the tests rely on it to start from 90 degrees on each axis.
 */
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"

#include "Engine/Core/Errors.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

class QuarnModelFrameGeneratorTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        auto& model = world.CreateObject("Model");
        generator = &model.AddComponent<QuarnModelFrameGenerator>();
        poseController = &model.AddComponent<QuarnModelPoseController>();
        generator->SetModelPoseController(poseController);
        Step();
    }

    const ModelAxisStatus& Axis(int index) const { return generator->AxisStatuses()[static_cast<std::size_t>(index)]; }
    std::vector<float> Current() const
    {
        return std::dynamic_pointer_cast<QuarnControlInfo>(generator->ControlInfo())->Pose;
    }
    // Frames of `seconds` until nothing moves; returns the game time the last axis arrived.
    double RunUntilStill(double seconds)
    {
        // Stays as it is when nothing moves in the first frame, so a model already at rest reports
        // the time of the call.
        double arrived = world.GetTime().GameTime();
        for (int frame = 0; frame < 10000; ++frame) {
            Step(1, seconds);
            // InMotion is still true in the frame that lands an axis and false in the one after,
            // so the value kept from the previous pass belongs to the landing frame.
            if (!generator->InMotion())
                return arrived;
            arrived = world.GetTime().GameTime() + seconds;
        }
        ADD_FAILURE() << "the model never stopped";
        return arrived;
    }

    QuarnModelFrameGenerator* generator = nullptr;
    QuarnModelPoseController* poseController = nullptr;
};

TEST_F(QuarnModelFrameGeneratorTest, TargetsAreClampedAndShortPosesChangeOnlyTheirAxes)
{
    generator->SetPose(std::vector<float> {10, 20, 200, 40, -5, 60, 70});
    // 200 is cut to 180 and -5 is raised to 0, while the seventh value has no axis and is dropped.
    const float expected[] = {10, 20, 180, 40, 0, 60};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Axis(i).TargetPosition(), expected[i]) << i;
    EXPECT_EQ(Axis(2).PreviousPosition(), 90);

    generator->SetPose(std::vector<float> {33});
    EXPECT_EQ(Axis(0).TargetPosition(), 33);
    // The previous position is the former target, 10, not where the axis is: no frame has run, so
    // it still stands at 90.
    EXPECT_EQ(Axis(0).PreviousPosition(), 10);
    EXPECT_EQ(Axis(1).TargetPosition(), 20);
}

TEST_F(QuarnModelFrameGeneratorTest, ASingleAxisRunsAtTheLevelsPaceAndLandsExactly)
{
    generator->SetAxisPosition(0, 0);
    EXPECT_EQ(Axis(0).Velocity(), -38.0f);
    EXPECT_EQ(Axis(1).Velocity(), 0.0f);
    float lowest = 90;
    int frames = 0;
    while (Axis(0).CurrentPosition() != 0 && frames < 400) {
        Step(1, 0.01);
        ++frames;
        lowest = std::min(lowest, Axis(0).CurrentPosition());
    }
    // 90 degrees at 38 per second: 236.8 steps of 0.01 s, the last one cut short.
    EXPECT_NEAR(frames, 237, 1);
    EXPECT_EQ(lowest, 0);
    Step(3);
    EXPECT_EQ(Axis(0).CurrentPosition(), 0);
}

TEST_F(QuarnModelFrameGeneratorTest, AxesThatMoveTogetherArriveTogether)
{
    generator->SetSpeed(5);
    generator->SetPose(std::vector<float> {0, 135});
    // Axis 0 has the longest way, 90 degrees, and gets the full pace of level 5; axis 1 has 45
    // degrees to go and gets half of it, so both need about 0.38 s.
    EXPECT_EQ(Axis(0).Velocity(), -237.5f);
    EXPECT_EQ(Axis(1).Velocity(), 118.75f);
    const double start = world.GetTime().GameTime() + 1.0 / 60;
    for (int frame = 0; frame < 100 && Axis(0).CurrentPosition() != 0; ++frame) {
        Step();
        EXPECT_EQ(Axis(0).CurrentPosition() == 0, Axis(1).CurrentPosition() == 135) << frame;
    }
    EXPECT_EQ(Axis(1).CurrentPosition(), 135);
    EXPECT_NEAR(world.GetTime().GameTime() + 1.0 / 60 - start, 90.0 / 237.5, 1.0 / 60);
}

TEST_F(QuarnModelFrameGeneratorTest, AxesAlreadyOnTheirTargetsGetNoVelocity)
{
    generator->SetPose(std::vector<float>(6, 90));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Axis(i).Velocity(), 0.0f) << i;
    Step();
    EXPECT_EQ(Current(), std::vector<float>(6, 90));
}

TEST_F(QuarnModelFrameGeneratorTest, ALongFrameLandsOnTheTargetAndMotionEndsAFrameLater)
{
    generator->SetAxisPosition(4, 100);
    // At 38 degrees per second 0.3 s is worth 11.4 degrees, more than the 10 that are left, so the
    // step has to be cut at the target.
    Step(1, 0.3);
    EXPECT_EQ(Axis(4).CurrentPosition(), 100);
    EXPECT_TRUE(generator->InMotion());
    Step();
    EXPECT_FALSE(generator->InMotion());
}

TEST_F(QuarnModelFrameGeneratorTest, SpeedChangesApplyFromTheNextTargetChange)
{
    generator->SetAxisPosition(0, 0);
    Step();
    generator->SetSpeed(5);
    EXPECT_EQ(Axis(0).Velocity(), -38.0f);
    const std::vector<float> during = Current();
    EXPECT_LT(during[0], 90);
    EXPECT_GT(during[0], 0);
    // Axis 1 is already at 90, yet the call works out the velocities of the other axes again, so
    // axis 0 takes up level 5 without a new target of its own.
    generator->SetAxisPosition(1, 90);
    EXPECT_EQ(Axis(0).Velocity(), -237.5f);
}

TEST_F(QuarnModelFrameGeneratorTest, SpeedLevelsOutsideTheTableAreClamped)
{
    const struct {
        int level;
        float velocity;
    } cases[] = {{0, -9.5f}, {-3, -9.5f}, {6, -237.5f}, {99, -237.5f}, {4, -71.25f}};
    for (const auto& c : cases) {
        generator->SetSpeed(c.level);
        // No frame runs between the cases, so the axis stays at 90 and each target is 80; only the
        // level changes the velocity. Levels 0 and -3 share one pace, and 6 and 99 get that of
        // level 5.
        generator->SetAxisPosition(0, Axis(0).CurrentPosition() - 10);
        EXPECT_EQ(Axis(0).Velocity(), c.velocity) << c.level;
    }
}

TEST_F(QuarnModelFrameGeneratorTest, ControlInfoReportsCurrentPositionsAndSettings)
{
    generator->SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float> {0, 0, 0, 0, 0, 0}, 4, 2));
    Step();
    const auto info = std::dynamic_pointer_cast<QuarnControlInfo>(generator->ControlInfo());
    EXPECT_EQ(info->Speed, 4);
    EXPECT_EQ(info->Sound, 2);
    EXPECT_EQ(info->Pose.size(), 6u);
    // One frame of 1/60 s at the 71.25 of level 4 gives 88.81. The level has to be in force before
    // the pose is set, or the pace of level 3 would give 89.37.
    EXPECT_NEAR(info->Pose[0], 90 - 71.25 / 60, 1e-3);
    EXPECT_EQ(generator->StatusText(), "");

    EXPECT_THROW(generator->SetControlInfo(nullptr), engine::MissingObjectError);
    EXPECT_THROW(generator->SetAxisPosition(6, 0), engine::RangeError);
    EXPECT_THROW(generator->SetAxisPosition(-1, 0), engine::RangeError);
}

TEST_F(QuarnModelFrameGeneratorTest, AMissingPoseControllerOnlySkipsTheTurning)
{
    world.Destroy(*poseController);
    Step();
    generator->SetAxisPosition(0, 80);
    Step(1, 0.5);
    EXPECT_EQ(Axis(0).CurrentPosition(), 80);
}

// Joint objects under a pose controller fed by the generator.
class QuarnModelPoseControllerTest : public QuarnModelFrameGeneratorTest {
protected:
    // Builds its own model instead of calling the base SetUp, so the inherited pointers lead to
    // the one with joints. The joints are assigned before Step because that frame already turns
    // them.
    void SetUp() override
    {
        auto& model = world.CreateObject("Model");
        const std::pair<engine::Ref<engine::GameObject>*, const char*> joints[]
            = {{&right, "TeskGripperRight"}, {&left, "TeskGripperLeft"}, {&shoulder, "TeskA1"}, {&elbow, "TeskA2"}};
        for (const auto& [ref, name] : joints)
            *ref = &world.CreateObject(name, &model);
        poseController = &model.AddComponent<QuarnModelPoseController>();
        poseController->TeskGripperRight = right;
        poseController->TeskGripperLeft = left;
        poseController->TeskA1 = shoulder;
        poseController->TeskA2 = elbow;
        generator = &model.AddComponent<QuarnModelFrameGenerator>();
        generator->SetModelPoseController(poseController);
        Step();
    }

    static void ExpectTurned(const engine::Ref<engine::GameObject>& joint, engine::Quat before, engine::Vec3 degrees)
    {
        // Multiplying on the right applies the turn in the joint's own frame. A quaternion and its
        // negative are the same rotation, hence the absolute value of the dot product, which is 1
        // for equal rotations.
        const engine::Quat expected = glm::normalize(before * engine::EulerToQuat(degrees));
        EXPECT_NEAR(std::fabs(glm::dot(joint->GetTransform().LocalRotation(), expected)), 1.0f, 1e-6f) << joint->Name();
    }

    engine::Ref<engine::GameObject> right, left, shoulder, elbow;
};

TEST_F(QuarnModelPoseControllerTest, TheFirstFrameTurnsEachJointFromZeroToHome)
{
    const engine::Quat identity(1, 0, 0, 0);
    ExpectTurned(shoulder, identity, {0, 0, -90});
    ExpectTurned(elbow, identity, {-90, 0, 0});
    ExpectTurned(right, identity, {0, -90, 0});
    ExpectTurned(left, identity, {0, 90, 0});
}

TEST_F(QuarnModelPoseControllerTest, TheGripperFingersTurnSymmetrically)
{
    const engine::Quat rightBefore = right->GetTransform().LocalRotation();
    const engine::Quat leftBefore = left->GetTransform().LocalRotation();
    generator->SetAxisPosition(3, 100);
    // At 1.9 degrees a frame the 10 degrees are made of several small turns, and their sum is what
    // the joints must show.
    RunUntilStill(0.05);
    ExpectTurned(right, rightBefore, {0, -10, 0});
    ExpectTurned(left, leftBefore, {0, 10, 0});
    EXPECT_THROW(poseController->SetAxisPosition(6, 0), engine::RangeError);
    EXPECT_THROW(ModelAxis(left, 0, 3, false), engine::RangeError);
}

TEST_F(QuarnModelPoseControllerTest, SetPositionsTurnsAtMostTheSixAxes)
{
    const engine::Quat shoulderBefore = shoulder->GetTransform().LocalRotation();
    const engine::Quat leftBefore = left->GetTransform().LocalRotation();
    // The joints turn by the difference from the last position: 100 - 90 gives the shoulder 10
    // degrees and 95 - 90 the finger 5. The last two values have no axis.
    const float positions[] = {100, 90, 90, 95, 90, 90, 1, 2};
    poseController->SetPositions(positions);
    ExpectTurned(shoulder, shoulderBefore, {0, 0, -10});
    ExpectTurned(left, leftBefore, {0, 5, 0});
}

} // namespace
} // namespace kelo

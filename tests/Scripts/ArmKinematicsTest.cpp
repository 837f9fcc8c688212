/*
 * Checks the arm's forward and inverse kinematics, first as plain functions and then through
 * QuarnController. The fixture puts the controller on one object with a fake model, which records
 * poses, and a device controller, whose board holds the pending packet. A target goes through the
 * inverse solution and the axis limits, and the resulting angles reach both model and packet; the
 * tests read the tip back from those angles. Lengths are in millimetres and angles in degrees.
 */
#include "Tesk/Scripts/QuarnController.h"

#include "Quarn/Scripts/QuarnDeviceController.h"
#include "tests/Quarn/Scripts/PacketHex.h"
#include "tests/Support/EngineFixture.h"

#include "tests/Tesk/Scripts/FakeRobotModel.h"
#include <functional>

namespace kelo {
namespace {

using testing::Hex;

// The poses fit a shoulder 45 above the ground, an upper arm of 70 and a forearm of 75 whose
// elevation is the second angle minus the third. For {45, 60, 30} the reach is 70 cos 60 + 75 cos
// 30 = 99.95, split evenly over x and y as 70.677, and the height is 45 + 60.62 + 37.5 = 143.12.
TEST(ArmKinematicsTest, ForwardKinematicsOfKnownPoses)
{
    const struct {
        std::vector<float> angles;
        engine::Vec3 tip;
        float tolerance;
    } cases[] = {
        {{0, 0, 0}, {145, 0, 45}, 1e-5f},
        {{90, 90, 90}, {0, 75, 115}, 1e-5f},
        {{0, 90, 0}, {0, 0, 190}, 1e-5f},
        {{45, 60, 30}, {70.677f, 70.677f, 143.122f}, 1e-3f},
        {{0, 68.473f, 76.226f, 0}, {100, 0, 100}, 2e-3f},
    };
    for (const auto& c : cases) {
        const engine::Vec3 tip = ArmKinematics::Forward(ArmKinematics::kLinks, c.angles);
        EXPECT_NEAR(tip.x, c.tip.x, c.tolerance) << c.angles[0] << " " << c.angles[1] << " " << c.angles[2];
        EXPECT_NEAR(tip.y, c.tip.y, c.tolerance);
        EXPECT_NEAR(tip.z, c.tip.z, c.tolerance);
    }
    EXPECT_THROW(ArmKinematics::Forward(ArmKinematics::kLinks, std::vector<float> {1, 2}), engine::RangeError);
}

TEST(ArmKinematicsTest, OutOfReachAndDegenerateTargetsHaveNoSolution)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Seen from the shoulder at height 45, a target must lie between 75 - 70 = 5 and 70 + 75 = 145
    // away. 200 is too far, while 0 and 3 are too near. NaN must not slip through the comparisons,
    // and 1e300 overflows to infinity when squared.
    const double targets[][3] = {{200, 0, 45}, {0, 0, 45}, {0, 0, 48}, {nan, 0, 100}, {0, 1e300, 0}};
    for (const auto& t : targets)
        EXPECT_FALSE(ArmKinematics::Inverse(ArmKinematics::kLinks, t[0], t[1], t[2])) << t[0] << " " << t[2];
}

class ArmControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        auto& robot = world.CreateObject("Robot");
        model = &robot.AddComponent<testing::FakeRobotModel>();
        device = &robot.AddComponent<QuarnDeviceController>();
        controller = &robot.AddComponent<QuarnController>();
        // Model and device are connected before the first frame runs.
        controller->quarnModelController = model;
        controller->deviceController = device;
        Step();
    }

    void ExpectAxes(float a0, float a1, float a2, float tolerance = 1e-3f)
    {
        EXPECT_NEAR(controller->Axes()[0], a0, tolerance);
        EXPECT_NEAR(controller->Axes()[1], a1, tolerance);
        EXPECT_NEAR(controller->Axes()[2], a2, tolerance);
    }

    testing::FakeRobotModel* model = nullptr;
    QuarnDeviceController* device = nullptr;
    QuarnController* controller = nullptr;
};

// A target inside the reach has two solutions. For (0, 75, 115) the other one would put the second
// axis near -4 and the third at -90; the controller must pick 90 and 90.
TEST_F(ArmControllerTest, InverseKinematicsSolvesTheElbowUpBranch)
{
    const struct {
        double x, y, z;
        float a0, a1, a2;
    } cases[] = {
        {0, 75, 115, 90, 90, 90},
        {100, 0, 100, 0, 68.473f, 76.226f},
        {60, 60, 80, 45, 75.602f, 101.537f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(controller->SetEndeffectorPosition(c.x, c.y, c.z)) << c.x << " " << c.y << " " << c.z;
        ExpectAxes(c.a0, c.a1, c.a2);
        // The solved angles lead back to the target up to single-precision rounding.
        const engine::Vec3 tip = controller->TeskPosition();
        EXPECT_NEAR(tip.x, c.x, 2e-5);
        EXPECT_NEAR(tip.y, c.y, 2e-5);
        EXPECT_NEAR(tip.z, c.z, 2e-5);
        // The model must be given the very angles that the controller keeps, hence no tolerance.
        EXPECT_EQ(model->poses.back(), controller->Axes());
    }
}

TEST_F(ArmControllerTest, TheHomeTipSendsTheHomeAnglesExactly)
{
    // The solved angles are a hair off 90 in single precision; the packet still carries 90.
    ASSERT_TRUE(controller->SetEndeffectorPosition(0, 75, 115));
    EXPECT_EQ(Hex(device->Board().Pose), "42 01 06 40 06 40 06 40 02 BC 02 BC 02 BC");
}

TEST_F(ArmControllerTest, AReachablePointBeyondALimitIsClampedAndAccepted)
{
    // The turntable would need -90, which is clamped to 0. The arm keeps its reach and height, so
    // the tip ends at (75, 0, 115) instead, and the call still reports success.
    EXPECT_TRUE(controller->SetEndeffectorPosition(0, -75, 115));
    ExpectAxes(0, 90, 90);
    const engine::Vec3 tip = controller->TeskPosition();
    EXPECT_NEAR(tip.x, 75, 1e-4);
    EXPECT_NEAR(tip.y, 0, 1e-4);
    EXPECT_NEAR(tip.z, 115, 1e-4);
    // Only the first axis differs from the packet of the home tip, since it is at 0 rather than
    // 90.
    EXPECT_EQ(Hex(device->Board().Pose), "42 01 02 BC 06 40 06 40 02 BC 02 BC 02 BC");
}

TEST_F(ArmControllerTest, OutOfReachChangesNothing)
{
    controller->SetPose(std::vector<float>(6, 90));
    // Drops what the SetPose above recorded, so that an entry found later can only come from the
    // refused moves.
    model->poses.clear();
    // Gives the device a pose unlike the controller's 90s; if a refused move sent the unchanged
    // axes again, the pending packet would differ.
    device->SetPose(1, std::vector<float>(6, 0));
    const auto pending = device->Board().Pose;
    EXPECT_FALSE(controller->SetEndeffectorPosition(200, 0, 45));
    EXPECT_FALSE(controller->SetEndeffectorPosition(0, 0, 45));
    // A relative move is held to the same reach: from (0, 75, 115) it would aim at (200, 75, 115).
    controller->MoveEndeffectorX(200);
    EXPECT_EQ(controller->Axes(), std::vector<float>(6, 90));
    EXPECT_TRUE(model->poses.empty());
    EXPECT_EQ(device->Board().Pose, pending);
}

TEST_F(ArmControllerTest, RelativeMovesStartFromTheCommandedAngles)
{
    const struct {
        const char* name;
        std::function<void()> move;
        engine::Vec3 tip;
    } cases[] = {
        {"z", [&] { controller->MoveEndeffectorZ(1); }, {0, 75, 116}},
        {"y", [&] { controller->MoveEndeffectorY(-5); }, {0, 70, 115}},
        {"x", [&] { controller->MoveEndeffectorX(3); }, {3, 75, 115}},
        {"xyz", [&] { controller->MoveEndeffector(3, -5, 1); }, {3, 70, 116}},
    };
    for (const auto& c : cases) {
        // Back to the tip (0, 75, 115) before each move, so the cases do not add up.
        controller->SetPose(std::vector<float>(6, 90));
        c.move();
        const engine::Vec3 tip = controller->TeskPosition();
        EXPECT_NEAR(tip.x, c.tip.x, 1e-3) << c.name;
        EXPECT_NEAR(tip.y, c.tip.y, 1e-3) << c.name;
        EXPECT_NEAR(tip.z, c.tip.z, 1e-3) << c.name;
    }
}

TEST_F(ArmControllerTest, ARelativeMoveAcrossTheMinusXAxisKeepsTheTurntableAtItsNearLimit)
{
    // Tip at 170 degrees; the move takes the target just past 180, where atan2 reads -175.
    controller->SetPose(std::vector<float> {170, 90, 90});
    // The tip goes from y = 13.02 to -6.98 at x = -73.86, a direction of about -174.6. Taken as
    // 185.4, the turn nearest to 170, it clamps to 170; taken as it reads, it would clamp to 0 and
    // swing the turntable right round.
    controller->MoveEndeffectorY(-20);
    EXPECT_EQ(controller->Axes()[0], 170);
    controller->SetPose(std::vector<float> {170, 90, 90});
    controller->MoveEndeffector(0, -20, 1);
    EXPECT_EQ(controller->Axes()[0], 170);
    // Near 0 the short way round is below 0, clamped to 0 as before.
    controller->SetPose(std::vector<float> {10, 90, 90});
    controller->MoveEndeffectorY(-20);
    EXPECT_EQ(controller->Axes()[0], 0);
    // The absolute move is solved as written: -175 clamps to 0.
    EXPECT_TRUE(controller->SetEndeffectorPosition(-73.86, -6.98, 115));
    EXPECT_EQ(controller->Axes()[0], 0);
}

TEST_F(ArmControllerTest, StatusTextShowsTheCommandedTipAndAnglesRoundedHalfToEven)
{
    controller->SetPose(std::vector<float>(6, 90));
    EXPECT_EQ(controller->StatusText(),
        "x : 0 mm\r\ny : 75 mm\r\nz : 115 mm\r\n\r\n(1) : 90\u02DA\r\n"
        "(2) : 90\u02DA\r\n(3) : 90\u02DA\r\n(4) : 90\u02DA\r\n");
    // Rounding halves up would give 13, 14, 3 and 1; ties go to the even neighbour instead.
    controller->SetPose(std::vector<float> {12.5f, 13.5f, 2.5f, 0.5f});
    const std::string text = controller->StatusText();
    EXPECT_NE(text.find("(1) : 12\u02DA\r\n(2) : 14\u02DA\r\n(3) : 2\u02DA\r\n(4) : 0\u02DA\r\n"), std::string::npos)
        << text;

    // A report without angles and a missing report both give an empty text, even though the
    // commanded angles are still set.
    model->reported = std::make_shared<QuarnControlInfo>(std::vector<float> {}, 2, 0);
    EXPECT_EQ(controller->StatusText(), "");
    model->reported = nullptr;
    EXPECT_EQ(controller->StatusText(), "");
}

} // namespace
} // namespace kelo

/*
 * Tests a jointed arm under simulation: how its drive, limits and direct placement set the joint
 * angle, and whether the link's transform agrees with that angle. Drive settings are in degrees
 * while JointPosition and SetJointPosition use radians, hence the conversions. Loops that try
 * several cases build an arm with Arm, step the world, then destroy the arm's parent and step once
 * more before the next case.
 */
#include "tests/Engine/Physics/PhysicsFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::ArticulationDrive;
using engine::kRadToDeg;

class ArticulationBodyTest : public testing_support::PhysicsFixture { };

ArticulationDrive StrongDrive()
{
    ArticulationDrive drive;
    drive.lowerLimit = -30;
    drive.upperLimit = 30;
    drive.stiffness = 20;
    drive.damping = 1;
    drive.forceLimit = 5;
    return drive;
}

TEST_F(ArticulationBodyTest, LimitHoldsAgainstADrivePushingIntoIt)
{
    struct Case {
        const char* name;
        float target;
        float targetVelocity;
        float forceLimit;
        float limit;
    };
    // In the last case a force limit of 0 leaves the drive without strength, whatever its
    // stiffness, so gravity alone moves the arm.
    const Case cases[] = {
        {"target beyond the upper limit", 90, 200, 5, 30},
        {"target beyond the lower limit", -90, -200, 5, -30},
        {"velocity pushing up at the limit", 30, 500, 5, 30},
        {"velocity pushing down at the limit", -30, -500, 5, -30},
        // Swinging into it at speed: stopped on it, not sprung back from past it.
        {"limp arm falling onto its limit under gravity", 0, 0, 0, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArticulationDrive drive = StrongDrive();
        drive.target = c.target;
        drive.targetVelocity = c.targetVelocity;
        drive.forceLimit = c.forceLimit;
        auto& body = Arm(drive);
        // Tracked after each step, so a brief overshoot is caught even if the arm has settled back
        // by the end. The absolute value lets one check serve both limits.
        float furthest = 0;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            furthest = std::max(furthest, std::abs(body.JointPosition() * kRadToDeg));
        }
        EXPECT_LE(furthest, std::abs(c.limit) + 0.05f);
        EXPECT_NEAR(body.JointPosition() * kRadToDeg, c.limit, 0.05f);
        world.Destroy(*body.GetGameObject().Parent());
        Steps(1);
    }
}

TEST_F(ArticulationBodyTest, DriveFollowsARampThroughItsTargetsAndKeepsItsOtherSettings)
{
    struct Case {
        const char* name;
        float forceLimit;
        bool follows;
    };
    // The force limit set once must still bind after every target update.
    const Case cases[] = {{"strong", 5, true}, {"too weak to lift the arm", 0.001f, false}};
    constexpr float kSpeed = 60; // degrees per second
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArticulationDrive drive = StrongDrive();
        drive.lowerLimit = -90;
        drive.upperLimit = 90;
        drive.forceLimit = c.forceLimit;
        auto& body = Arm(drive);
        float worstLag = 0;
        for (int i = 1; i <= 100; ++i) {
            // The target climbs in a straight line at kSpeed, and the velocity target matches that
            // slope so damping does not hold the arm back.
            const float target = kSpeed * static_cast<float>(i * kStep);
            body.SetDriveTarget(target);
            body.SetDriveTargetVelocity(kSpeed);
            Steps(1);
            // The first 20 steps are left out to let the arm catch up with a ramp that starts at
            // full speed.
            if (i > 20)
                worstLag = std::max(worstLag, std::abs(target - body.JointPosition() * kRadToDeg));
        }
        EXPECT_EQ(body.Drive().forceLimit, c.forceLimit);
        EXPECT_EQ(body.Drive().upperLimit, 90);
        if (c.follows)
            EXPECT_LT(worstLag, 1.0f);
        else
            EXPECT_GT(worstLag, 30.0f);
        world.Destroy(*body.GetGameObject().Parent());
        Steps(1);
    }
}

TEST_F(ArticulationBodyTest, LinkObjectTurnsWithItsJoint)
{
    // Axis z: a positive joint angle turns the arm's +x end toward +y, as AngleAxis does.
    ArticulationDrive drive = StrongDrive();
    drive.lowerLimit = -180;
    drive.upperLimit = 180;
    drive.target = 90;
    auto& body = Arm(drive);
    engine::GameObject& root = *body.GetGameObject().Parent();
    root.GetTransform().SetPosition({0.2f, 0.1f, 0});
    Steps(200);

    const float angle = body.JointPosition() * kRadToDeg;
    EXPECT_NEAR(angle, 90, 0.5f);
    const engine::Transform& link = body.GetTransform();
    const engine::Vec3 tip = link.TransformPoint({0.1f, 0, 0});
    // Built from the measured angle, not from 90, so the tip can be held to 1e-4 although the
    // joint may be up to half a degree off. At exactly 90 the tip would be at (0.2, 0.2, 0).
    const engine::Vec3 expected
        = engine::Vec3(0.2f, 0.1f, 0) + engine::AngleAxis(angle, {0, 0, 1}) * engine::Vec3(0.1f, 0, 0);
    EXPECT_NEAR(tip.x, expected.x, 1e-4f);
    EXPECT_NEAR(tip.y, expected.y, 1e-4f);
    EXPECT_NEAR(tip.z, expected.z, 1e-4f);
}

} // namespace

namespace {

// Where the tip of the fixture's arm belongs with its root at the origin and the joint at `angle`.
void ExpectTipAt(const engine::ArticulationBody& body, float angle, const char* label)
{
    const engine::Vec3 tip = body.GetTransform().TransformPoint({0.1f, 0, 0});
    // The angle is in degrees; 30, for example, puts the tip at about (0.087, 0.05, 0).
    const engine::Vec3 expected = engine::AngleAxis(angle, {0, 0, 1}) * engine::Vec3(0.1f, 0, 0);
    EXPECT_NEAR(tip.x, expected.x, 1e-4f) << label;
    EXPECT_NEAR(tip.y, expected.y, 1e-4f) << label;
    EXPECT_NEAR(tip.z, expected.z, 1e-4f) << label;
}

TEST_F(ArticulationBodyTest, AJointSetToAStartingPositionIsThereAtOnceAndStays)
{
    const struct {
        float start; // degrees
        float expected;
    } cases[] = {{20, 20}, {-25, -25}, {75, 30}, {-90, -30}};
    // Positions past the 30 degree limits are clamped, so 75 becomes 30. The drive's target must
    // move along with the joint, or the drive would pull it away again during the 100 steps.
    for (const auto& c : cases) {
        auto& body = Arm(StrongDrive());
        Steps(1);
        body.SetJointPosition(c.start * engine::kDegToRad);
        EXPECT_NEAR(body.JointPosition() * kRadToDeg, c.expected, 1e-4f) << c.start;
        EXPECT_EQ(body.JointVelocity(), 0) << c.start;
        EXPECT_NEAR(body.Drive().target, c.expected, 1e-4f) << c.start;
        EXPECT_EQ(body.Drive().targetVelocity, 0) << c.start;
        ExpectTipAt(body, c.expected, "at once");
        Steps(100);
        EXPECT_NEAR(body.JointPosition() * kRadToDeg, c.expected, 0.05f) << c.start;
        ExpectTipAt(body, c.expected, "after a second");
        world.Destroy(*body.GetGameObject().Parent());
        Steps(1);
    }
}

TEST_F(ArticulationBodyTest, AJointSetBeforeTheFirstStepStartsThere)
{
    auto& body = Arm(StrongDrive());
    // No step has run yet, so the position has to be readable and the link turned before the
    // simulation has advanced the arm.
    body.SetJointPosition(15 * engine::kDegToRad);
    EXPECT_NEAR(body.JointPosition() * kRadToDeg, 15, 1e-4f);
    ExpectTipAt(body, 15, "at once");
    Steps(1);
    EXPECT_NEAR(body.JointPosition() * kRadToDeg, 15, 0.05f);
}

TEST_F(ArticulationBodyTest, AChainRebuiltAfterItMovedTurnsItsLinksOnce)
{
    ArticulationDrive drive = StrongDrive();
    drive.target = 25;
    auto& driven = Arm(drive);
    Steps(200);
    ASSERT_NEAR(driven.JointPosition() * kRadToDeg, 25, 0.5f);
    driven.SetMass(0.06f); // rebuilds the chain
    Steps(1);
    // If the rebuild took the already turned link as its zero pose, the 25 degrees would be
    // applied twice and the tip would sit near 50.
    ExpectTipAt(driven, driven.JointPosition() * kRadToDeg, "driven, rebuilt");
    world.Destroy(*driven.GetGameObject().Parent());
    Steps(1);

    auto& placed = Arm(StrongDrive());
    placed.SetJointPosition(-20 * engine::kDegToRad);
    placed.SetJointAxis({0, 0, 1}); // rebuilds the chain
    Steps(1);
    EXPECT_NEAR(placed.JointPosition() * kRadToDeg, -20, 0.05f);
    ExpectTipAt(placed, -20, "placed, rebuilt");
}

TEST_F(ArticulationBodyTest, AKinematicBodyALinkCarriesMeetsTheDeskAsTheLinkDoesAndFallsOnceLetGo)
{
    // The arm's pivot 6 cm over the desk, a 2 cm box held at its end, swung down: the box
    // would reach 5 cm into the desk.
    Desk();
    ArticulationDrive drive = StrongDrive();
    drive.lowerLimit = -90;
    drive.target = -90;
    auto& link = Arm(drive);
    link.GetGameObject().Parent()->GetTransform().SetPosition({0, 0.06f, 0});
    engine::GameObject& payload = Box("Payload", {0.11f, 0.06f, 0});
    payload.GetComponent<engine::Rigidbody>()->SetKinematic(true);
    payload.SetParent(&link.GetGameObject(), true);
    Steps(150);
    float lowest = 1;
    // The three low bits of corner choose the signs of x, y and z: corner 5 gives (1, -1, 1).
    // Scaled by the box's half size of 0.01, that visits its eight corners.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        lowest = std::min(lowest, payload.GetTransform().TransformPoint(sign * 0.01f).y);
    }
    EXPECT_NEAR(lowest, 0, 0.002f) << "the box went into the desk, or stopped short of it";
    const float stopped = link.JointPosition() * kRadToDeg;
    // The box's lower outer corner, 0.12 out and 0.01 below the pivot's line, reaches the desk at
    // about -25 degrees, so -60 is only passed if the contact fails to hold.
    EXPECT_GT(stopped, -60) << "the link passed the desk";

    // Let go, the box falls onto the desk beside the link, which swings on down to the desk.
    payload.SetParent(nullptr, true);
    payload.GetComponent<engine::Rigidbody>()->SetKinematic(false);
    Steps(150);
    // Resting flat, the box has its centre half its 2 cm height above the desk.
    EXPECT_NEAR(payload.GetTransform().Position().y, 0.01f, 0.0005f);
    EXPECT_LT(link.JointPosition() * kRadToDeg, stopped - 5);
    EXPECT_EQ(payload.Parent(), nullptr);
}

} // namespace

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
            const float target = kSpeed * static_cast<float>(i * kStep);
            body.SetDriveTarget(target);
            body.SetDriveTargetVelocity(kSpeed);
            Steps(1);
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
    const engine::Vec3 expected
        = engine::Vec3(0.2f, 0.1f, 0) + engine::AngleAxis(angle, {0, 0, 1}) * engine::Vec3(0.1f, 0, 0);
    EXPECT_NEAR(tip.x, expected.x, 1e-4f);
    EXPECT_NEAR(tip.y, expected.y, 1e-4f);
    EXPECT_NEAR(tip.z, expected.z, 1e-4f);
}

} // namespace

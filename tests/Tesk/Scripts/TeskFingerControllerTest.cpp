#include "Tesk/Scripts/TeskFingerController.h"
#include "tests/Tesk/Scripts/PhysicsRobotRig.h"

namespace kelo {
namespace {

class TeskFingerControllerTest : public testing::PhysicsRobotRig {
protected:
    // Finger B turned to 30 degrees by its own drive, with a target velocity to watch.
    TeskFingerController& Follower()
    {
        auto& body = *fingerB->GetComponent<engine::ArticulationBody>();
        body.SetDriveTarget(30);
        body.SetDriveTargetVelocity(5);
        Steps(100);
        return fingerB->AddComponent<TeskFingerController>();
    }
    const engine::ArticulationDrive& Drive() const
    {
        return fingerB->GetComponent<engine::ArticulationBody>()->Drive();
    }
};

TEST_F(TeskFingerControllerTest, EachFrameTheTargetStepsTowardTheGoalAtTheFollowersSpeed)
{
    struct Case {
        const char* name;
        float goal;
        float speed;
        float expectedOffset; // from the finger's angle, after a frame of 0.1 s
    };
    const Case cases[] = {
        {"closing, speed taken as its magnitude", 60, -20, 2},
        {"opening", 0, 20, -2},
        {"within one step: onto the goal", 0, 1000, 0},
    };
    auto& follower = Follower();
    Step(1, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follower.SetDynamicsFactors(c.goal, c.speed);
        Step(1, 0.1);
        // The frame's physics steps come before its Update, so the angle it stepped from is
        // the one the finger has now.
        const float angle = follower.CurrentPosition();
        const float expected = c.expectedOffset == 0 ? c.goal : angle + c.expectedOffset;
        EXPECT_NEAR(Drive().target, expected, 1e-4f);
        EXPECT_EQ(Drive().targetVelocity, 5) << "only the target is written";
        Steps(100);
    }
}

TEST_F(TeskFingerControllerTest, WithItsStartingValuesItPinsTheFingerWhereItIs)
{
    auto& follower = Follower();
    auto& body = *fingerB->GetComponent<engine::ArticulationBody>();
    Step(1, 0.0);
    for (int frame = 0; frame < 3; ++frame) {
        body.SetDriveTarget(80); // something else tries to move the finger
        Step(1, 0.05);
        EXPECT_EQ(Drive().target, follower.CurrentPosition());
    }
}

} // namespace
} // namespace kelo

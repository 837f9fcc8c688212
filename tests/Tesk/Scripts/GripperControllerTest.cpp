/*
 * Exercises the gripper in a physics scene: how far the fingers close, when a motion ends, and
 * when a payload is held or let go. SetTargetPosition sets the goal, Rotate starts the motion at a
 * signed speed, and the world's steps carry it out. Contacts reach a payload through
 * OnTriggerEnter and OnTriggerExit, which most tests call by hand to fix their order; the closing
 * test on the desk leaves them to the physics. A held payload is kinematic and a child of finger
 * A, and a negative speed releases it within the Rotate call.
 */
#include "Engine/Physics/Rigidbody.h"
#include "tests/Tesk/Scripts/PhysicsRobotRig.h"

#include <algorithm>

namespace kelo {
namespace {

class GripperControllerTest : public testing::PhysicsRobotRig {
protected:
    // Reads the angle the finger's joint is driven towards, which can differ from the angle it has
    // reached.
    float FingerTarget(const engine::GameObject& finger) const
    {
        return finger.GetComponent<engine::ArticulationBody>()->Drive().target;
    }
    bool Kinematic(const LuggageObject& luggage) const
    {
        return luggage.GetComponent<engine::Rigidbody>()->IsKinematic();
    }
    // A payload away from the fingers, touched by hand through its trigger notifications.
    LuggageObject& LoosePayload(const char* name) { return Payload(name, {0.3f, 0.1f, -0.2f}); }
};

TEST_F(GripperControllerTest, AGoalPastTheCapStopsTheFingersThereAndEndsTheMotion)
{
    Steps(1);
    gripper->SetTargetPosition(100);
    gripper->Rotate(232.5f);
    float highestTarget = 0;
    float highestAngle = 0;
    int steps = 0;
    // The step limit turns a motion that never ends into a failed check instead of a hang. The
    // peaks are taken after each step, so passing the cap for a moment is caught even if the
    // fingers come back.
    while (gripper->InMotion() && steps < 500) {
        Steps(1);
        ++steps;
        highestTarget = std::max({highestTarget, FingerTarget(*fingerA), FingerTarget(*fingerB)});
        highestAngle = std::max(highestAngle, gripper->CurrentPosition());
    }
    EXPECT_FALSE(gripper->InMotion()) << "a closed empty gripper would hum for ever";
    EXPECT_FLOAT_EQ(highestTarget, 90 * GripperController::ANGLE_RATIO);
    EXPECT_LE(highestAngle, 90.5f);
    EXPECT_GT(gripper->CurrentPosition(), 85);
    // The cap limits the drive and not the stored goal, which still reads 100.
    EXPECT_EQ(gripper->TargetPosition(), 100);
}

TEST_F(GripperControllerTest, AGripperExactlyAtItsGoalDoesNotStart)
{
    Steps(1);
    // The goal is the measured angle itself, so the difference is exactly 0 and neither direction
    // of speed has any way to go.
    gripper->SetTargetPosition(gripper->CurrentPosition());
    ASSERT_EQ(gripper->Difference(), 0);
    for (float speed : {10.0f, -10.0f, 0.0f}) {
        gripper->Rotate(speed);
        EXPECT_FALSE(gripper->InMotion());
    }
}

TEST_F(GripperControllerTest, EveryListedFingerMustTouchForAGrab)
{
    struct Case {
        const char* name;
        bool listB;
    };
    for (const Case c : {Case {"two fingers", true}, Case {"one finger", false}}) {
        SCOPED_TRACE(c.name);
        LuggageObject& payload = LoosePayload("Payload");
        // Narrows the list to finger A, so that its touch alone completes the grab.
        if (!c.listB)
            payload.grippers = {fingerA};
        engine::GameObject& stranger = world.CreateObject("Stranger");
        Steps(1);
        engine::GameObject* start = payload.GetGameObject().Parent();

        // The stranger touches first and must not count: with two fingers listed, the stranger and
        // finger A together still hold nothing.
        payload.OnTriggerEnter(stranger);
        payload.OnTriggerEnter(*fingerA);
        EXPECT_EQ(gripper->Grapped(), !c.listB);
        if (c.listB) {
            EXPECT_EQ(payload.GetGameObject().Parent(), start);
            EXPECT_FALSE(Kinematic(payload));
            payload.OnTriggerEnter(*fingerB);
        }
        EXPECT_TRUE(gripper->Grapped());
        EXPECT_EQ(payload.GetGameObject().Parent(), fingerA);
        EXPECT_TRUE(Kinematic(payload));

        // Opening frees the payload before both objects are destroyed, so the next case starts
        // with an empty gripper.
        gripper->Rotate(-10);
        EXPECT_FALSE(gripper->Grapped());
        world.Destroy(payload.GetGameObject());
        world.Destroy(stranger);
        Steps(1);
    }
}

TEST_F(GripperControllerTest, HoldingStopsClosingAndOpeningReleasesBeforeTheFingersMove)
{
    LuggageObject& payload = LoosePayload("Payload");
    Steps(1);
    gripper->SetTargetPosition(30);
    gripper->Rotate(37.2f);
    ASSERT_TRUE(SettleModel());
    // Taken before the grab, so the check after release covers both changes of parent: neither may
    // move the payload in the world.
    const engine::Vec3 where = payload.GetTransform().Position();
    payload.OnTriggerEnter(*fingerA);
    payload.OnTriggerEnter(*fingerB);
    ASSERT_TRUE(gripper->Grapped());

    gripper->SetTargetPosition(80);
    gripper->Rotate(20);
    ASSERT_TRUE(gripper->InMotion());
    const float angle = gripper->CurrentPosition();
    // One step is enough to end a closing motion on a held payload. The goal falls back from 80 to
    // the angle the fingers had, so nothing is left to close.
    Steps(1);
    EXPECT_FALSE(gripper->InMotion());
    EXPECT_NEAR(gripper->TargetPosition(), angle, 1e-4f);

    gripper->SetTargetPosition(0);
    gripper->Rotate(-10);
    // Let go at once, where it is held, before any step.
    EXPECT_FALSE(gripper->Grapped());
    EXPECT_EQ(payload.GetGameObject().Parent(), nullptr);
    EXPECT_FALSE(Kinematic(payload));
    EXPECT_LT(glm::length(payload.GetTransform().Position() - where), 1e-6f);
    EXPECT_TRUE(gripper->InMotion());
}

TEST_F(GripperControllerTest, FingersLeavingWhileAnotherPayloadIsHeldStayRecorded)
{
    LuggageObject& held = LoosePayload("Held");
    LuggageObject& other = LoosePayload("Other");
    Steps(1);
    other.OnTriggerEnter(*fingerA);
    held.OnTriggerEnter(*fingerA);
    held.OnTriggerEnter(*fingerB);
    ASSERT_TRUE(gripper->Grapped());
    // The gripper is holding the first payload now, so this exit does not take finger A off the
    // other payload's record.
    other.OnTriggerExit(*fingerA);
    gripper->SetTargetPosition(0);
    gripper->Rotate(-10);
    ASSERT_FALSE(gripper->Grapped());
    // Finger A still counts as touching the other payload: finger B completes the grab.
    other.OnTriggerEnter(*fingerB);
    EXPECT_TRUE(gripper->Grapped());
    EXPECT_EQ(other.GetGameObject().Parent(), fingerA);

    // With nothing held, a leaving finger is forgotten.
    gripper->Rotate(-10);
    LuggageObject& third = LoosePayload("Third");
    Steps(1);
    third.OnTriggerEnter(*fingerA);
    third.OnTriggerExit(*fingerA);
    // Finger A was struck off by the exit, so finger B is one of two and completes nothing.
    third.OnTriggerEnter(*fingerB);
    EXPECT_FALSE(gripper->Grapped());
}

TEST_F(GripperControllerTest, AnAttachedPayloadIgnoresNewContacts)
{
    LuggageObject& payload = LoosePayload("Payload");
    Steps(1);
    payload.OnTriggerEnter(*fingerA);
    payload.OnTriggerEnter(*fingerB);
    gripper->Rotate(-10); // lets it go
    // The payload now has a parent although the gripper holds nothing. Both listed fingers then
    // touch it, so only that parent can be what prevents the grab.
    payload.GetGameObject().SetParent(robot);
    payload.OnTriggerEnter(*fingerA);
    payload.OnTriggerEnter(*fingerB);
    EXPECT_FALSE(gripper->Grapped());
}

TEST_F(GripperControllerTest, ADestroyedHeldPayloadOnlyClearsTheHoldingState)
{
    LuggageObject& payload = LoosePayload("Payload");
    Steps(1);
    payload.OnTriggerEnter(*fingerA);
    payload.OnTriggerEnter(*fingerB);
    ASSERT_TRUE(gripper->Grapped());
    // The payload goes away while held, so the opening below has nothing to put down and must
    // still leave the gripper empty.
    world.Destroy(payload.GetGameObject());
    Steps(1);
    gripper->SetTargetPosition(0);
    gripper->Rotate(-10);
    EXPECT_FALSE(gripper->Grapped());
}

TEST_F(GripperControllerTest, ClosingOnAPayloadGrabsItAndOpeningDropsItWhereItWasLetGo)
{
    // The payload stands on the desk between the hanging fingers.
    Desk();
    LuggageObject& payload = Payload("Payload", {0, 0.01f, kGripperZ});
    Steps(20);
    gripper->SetTargetPosition(90);
    gripper->Rotate(37.2f);
    // The goal of 90 is not meant to be reached: the grab ends the motion first, and the step
    // limit covers the case where it does not.
    for (int i = 0; i < 300 && gripper->InMotion(); ++i)
        Steps(1);
    ASSERT_TRUE(gripper->Grapped());
    EXPECT_FALSE(gripper->InMotion());
    EXPECT_EQ(payload.GetGameObject().Parent(), fingerA);
    EXPECT_LT(gripper->CurrentPosition(), 45) << "the fingers closed through the payload";
    // Held steady: the fingers keep their angle and the payload its place between them.
    Steps(10);
    const float grip = gripper->CurrentPosition();
    const engine::Vec3 held = payload.GetTransform().Position();
    // Keeps the largest distance from the first held position, so a payload that drifts and
    // returns is noticed too.
    float wander = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        wander = std::max(wander, glm::length(payload.GetTransform().Position() - held));
        EXPECT_NEAR(gripper->CurrentPosition(), grip, 0.5f);
    }
    EXPECT_LT(wander, 0.0005f);

    gripper->SetTargetPosition(0);
    gripper->Rotate(-37.2f);
    EXPECT_FALSE(Kinematic(payload));
    Steps(100);
    // After 100 steps x and z must match the place where it was held, which rules out a sideways
    // push on release, and y must be back at 0.01, the height it was created at.
    const engine::Vec3 dropped = payload.GetTransform().Position();
    EXPECT_NEAR(dropped.x, held.x, 0.003f);
    EXPECT_NEAR(dropped.z, held.z, 0.003f);
    EXPECT_NEAR(dropped.y, 0.01f, 0.001f) << "it rests on the desk again";
}

} // namespace
} // namespace kelo

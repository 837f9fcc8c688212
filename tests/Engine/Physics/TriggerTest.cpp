/*
 * Moves boxes into, through and out of trigger colliders and checks which notifications arrive. A
 * recorder sits on the object that owns the trigger and appends the other object's name on each
 * call, so comparing whole lists checks the count as well as the name. Kinematic boxes stay where
 * they are put, while free ones fall or rest on the desk. A few steps run between each change and
 * the check of the lists.
 */
#include "tests/Engine/Physics/PhysicsFixture.h"

#include "Engine/Core/Ref.h"
#include "Engine/Physics/SphereCollider.h"

#include <vector>

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using testing_support::TriggerRecorder;
using Names = std::vector<std::string>;

class TriggerTest : public testing_support::PhysicsFixture {
protected:
    // A static trigger box 10 cm wide centred at `position`, recording what touches it.
    TriggerRecorder& Zone(Vec3 position, float size = 0.1f)
    {
        GameObject& zone = world.CreateObject("Zone");
        zone.GetTransform().SetPosition(position);
        zone.AddComponent<engine::BoxCollider>(Vec3(size)).SetTrigger(true);
        return zone.AddComponent<TriggerRecorder>();
    }

    // The switch comes before any step, so the box hangs in mid-air and moves only when a test
    // sets its position.
    GameObject& Kinematic(std::string name, Vec3 position)
    {
        GameObject& box = Box(std::move(name), position);
        box.GetComponent<Rigidbody>()->SetKinematic(true);
        return box;
    }
};

TEST_F(TriggerTest, BodyFallingThroughAZoneEntersAndLeavesOnce)
{
    Desk();
    // The zone spans y from 0.10 to 0.20. The box starts above it and comes to rest on the desk
    // below it, so it crosses the whole zone.
    auto& zone = Zone({0, 0.15f, 0});
    GameObject& box = Box("Box", {0, 0.3f, 0});
    // A second collider on the same object: still one pair.
    box.AddComponent<engine::SphereCollider>(0.012f);
    Steps(100);
    EXPECT_EQ(zone.enters, Names {"Box"});
    EXPECT_EQ(zone.exits, Names {"Box"});
}

TEST_F(TriggerTest, OnlyExactContactCountsNotOverlappingBounds)
{
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<engine::SphereCollider>(0.05f).SetTrigger(true);
    auto& recorder = ball.AddComponent<TriggerRecorder>();
    // Inside the ball's bounding box, but its nearest corner is 6.1 cm from the centre.
    GameObject& box = Kinematic("Box", {0.045f, 0.045f, 0.045f});
    Steps(5);
    EXPECT_TRUE(recorder.enters.empty());
    // The nearest corner is now at 0.02 on each axis, 3.5 cm from the centre and well inside the 5
    // cm radius.
    box.GetTransform().SetPosition({0.03f, 0.03f, 0.03f});
    Steps(5);
    EXPECT_EQ(recorder.enters, Names {"Box"});
    box.GetTransform().SetPosition({0.045f, 0.045f, 0.045f});
    Steps(5);
    EXPECT_EQ(recorder.exits, Names {"Box"});
}

TEST_F(TriggerTest, TriggersNeverNotifyEachOther)
{
    auto& zone = Zone({0, 0, 0});
    GameObject& other = world.CreateObject("Other trigger");
    other.GetTransform().SetPosition({0.2f, 0, 0});
    other.AddComponent<engine::BoxCollider>(Vec3(0.05f)).SetTrigger(true);
    auto& otherRecorder = other.AddComponent<TriggerRecorder>();
    // The small trigger goes from x = 0.2 to -0.19, right through the zone. The half widths add up
    // to 0.05 + 0.025 = 0.075, so the two overlap from i = 13 to i = 27.
    for (int i = 0; i < 40; ++i) {
        other.GetTransform().SetPosition({0.2f - 0.01f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_TRUE(zone.enters.empty());
    EXPECT_TRUE(otherRecorder.enters.empty());
}

TEST_F(TriggerTest, TriggerOnABodyIgnoresItsOwnBodyAndReportsTheOtherObject)
{
    // A payload: a body with a solid box and a slightly larger trigger box.
    Desk();
    GameObject& payload = Box("Payload", {0, 0.01f, 0});
    payload.AddComponent<engine::BoxCollider>(Vec3(0.024f)).SetTrigger(true);
    auto& recorder = payload.AddComponent<TriggerRecorder>();
    GameObject& finger = Kinematic("Finger", {-0.05f, 0.01f, 0});
    finger.GetComponent<engine::BoxCollider>()->SetSize({0.02f, 0.02f, 0.005f});
    Steps(10);
    // The trigger box also reaches 2 mm below the desk's top, so an empty list means that neither
    // the payload's own solid box nor the static desk was reported.
    EXPECT_TRUE(recorder.enters.empty());
    // The finger's face comes within the trigger's skin, short of the solid box.
    finger.GetTransform().SetPosition({-0.0215f, 0.01f, 0});
    // The finger's face is at -0.0215 + 0.01 = -0.0115, between the trigger's face at -0.012 and
    // the solid box's at -0.010.
    Steps(3);
    EXPECT_EQ(recorder.enters, Names {"Finger"});
    EXPECT_TRUE(recorder.exits.empty());
}

TEST_F(TriggerTest, LeavingTheSimulationRaisesNothing)
{
    struct Case {
        const char* name;
        // No case may destroy the zone, because its recorder is read after the box has left.
        void (*leave)(engine::World&, GameObject& zone, GameObject& box);
    };
    const Case cases[] = {
        {"box deactivated", [](engine::World&, GameObject&, GameObject& box) { box.SetActive(false); }},
        {"box destroyed", [](engine::World& w, GameObject&, GameObject& box) { w.Destroy(box); }},
        {"box's collider disabled",
            [](engine::World&, GameObject&, GameObject& box) {
                box.GetComponent<engine::BoxCollider>()->SetEnabled(false);
            }},
        {"zone's collider disabled",
            [](engine::World&, GameObject& zone, GameObject&) {
                zone.GetComponent<engine::BoxCollider>()->SetEnabled(false);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& zone = Zone({0, 0, 0});
        GameObject& box = Kinematic("Box", {0, 0, 0});
        // One case destroys the box itself. The reference tells the cleanup whether there is still
        // a box to destroy, where the plain C++ reference would dangle.
        const engine::Ref<GameObject> boxRef(box);
        Steps(3);
        ASSERT_EQ(zone.enters, Names {"Box"});
        c.leave(world, zone.GetGameObject(), box);
        Steps(3);
        EXPECT_TRUE(zone.exits.empty());
        world.Destroy(zone.GetGameObject());
        if (GameObject* left = boxRef.Get())
            world.Destroy(*left);
        Steps(1);
    }
}

TEST_F(TriggerTest, KinematicSwitchBothWaysRaisesNothing)
{
    Desk();
    // The zone spans y from -0.03 to 0.07, so the resting box stays inside it through both
    // switches and has no real reason to enter or leave again.
    auto& zone = Zone({0, 0.02f, 0});
    GameObject& box = Box("Box", {0, 0.01f, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    Steps(20);
    ASSERT_EQ(zone.enters, Names {"Box"});
    body.SetKinematic(true);
    Steps(5);
    body.SetKinematic(false);
    Steps(20);
    // Still a single entry: a second one would mean that a switch took the box out and put it back
    // in.
    EXPECT_EQ(zone.enters, Names {"Box"});
    EXPECT_TRUE(zone.exits.empty());
}

} // namespace

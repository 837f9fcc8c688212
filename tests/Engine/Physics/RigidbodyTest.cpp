/*
 * Drops, carries and pushes small bodies over a static desk and checks where they end up. The
 * tests build their objects with the fixture's helpers, advance time with Steps, where 100 steps
 * are one second, and read the poses back from the transforms. The cases of a table share one
 * world and one desk, so each round destroys its bodies and steps once before the next round
 * builds at the same spot. Kinematic bodies are moved by setting transforms, the arm's link by its
 * drive target.
 */
#include "tests/Engine/Physics/PhysicsFixture.h"

#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/CylinderCollider.h"
#include "Engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

class RigidbodyTest : public testing_support::PhysicsFixture { };

TEST_F(RigidbodyTest, BodyDroppedOnTheDeskComesToRestOnItsSurfaceWithinASecond)
{
    struct Case {
        const char* name;
        std::function<void(GameObject&)> addCollider;
        Vec3 tilt; // degrees, at the drop
        // Half the collider's height once it lies flat: the brick is 0.02 thick and rests at 0.01,
        // and the round shapes rest at their radius, also 0.01.
        float restingHeight; // of the object's origin above the desk's top
        bool rolls; // a round body may roll away; only its height is checked
    };
    const auto box = [](Vec3 size) { return [size](GameObject& o) { o.AddComponent<engine::BoxCollider>(size); }; };
    const Case cases[] = {
        {"2 cm cube", box(Vec3(0.02f)), Vec3(0), 0.01f, false},
        {"4 x 2 x 3 cm brick", box(Vec3(0.04f, 0.02f, 0.03f)), Vec3(0), 0.01f, false},
        {"brick dropped tilted, landing on an edge", box(Vec3(0.04f, 0.02f, 0.03f)), Vec3(0, 0, 30), 0.01f, false},
        {"1 cm ball", [](GameObject& o) { o.AddComponent<engine::SphereCollider>(0.01f); }, Vec3(0), 0.01f, true},
        {"capsule lying down", [](GameObject& o) { o.AddComponent<engine::CapsuleCollider>(0.01f, 0.04f); },
            Vec3(0, 0, 90), 0.01f, true},
        {"cylinder lying down", [](GameObject& o) { o.AddComponent<engine::CylinderCollider>(0.01f, 0.04f); },
            Vec3(0, 0, 90), 0.01f, true},
    };
    Desk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& body = world.CreateObject(c.name);
        // The origin starts 0.3 m above its resting height. At a tilt of 30 degrees the brick's
        // lowest edge hangs about 1.9 cm below the origin instead of 1 cm, so it strikes first and
        // the brick must still topple flat to pass.
        body.GetTransform().SetPosition({0, 0.3f + c.restingHeight, 0});
        body.GetTransform().SetEulerAngles(c.tilt);
        c.addCollider(body);
        body.AddComponent<Rigidbody>().SetMass(0.01f);

        Steps(100);
        const Vec3 landed = body.GetTransform().Position();
        EXPECT_NEAR(landed.y, c.restingHeight, 0.0005f) << "sunk into the desk or floating above it";
        float wander = 0;
        // Offsets are taken from the landing position, not from the previous step, so a slow creep
        // adds up over the half second and fails just as a jitter does.
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            const Vec3 offset = body.GetTransform().Position() - landed;
            wander = std::max(wander, c.rolls ? std::abs(offset.y) : glm::length(offset));
        }
        // A rolling cylinder bobs a little over the facets of its hull.
        EXPECT_LT(wander, c.rolls ? 0.0003f : 0.0002f) << "jitters at rest";
        if (!c.rolls) {
            EXPECT_LT(glm::length(body.GetComponent<Rigidbody>()->Velocity()), 0.005f);
        }
        world.Destroy(body);
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ABodyBalancesOnTheMiddleOfItsCollidersNotOnItsObjectsOrigin)
{
    // The collider lies 5 cm beside the object's origin: were the mass at the origin, the box
    // would tip over its edge.
    Desk();
    GameObject& body = world.CreateObject("Offset box");
    // The collider's underside starts at 0.05 - 0.01 = 0.04, so the box drops 4 cm and the origin
    // ends at y = 0.01. The box covers x from 0.04 to 0.06, which leaves the origin 4 cm outside
    // its footprint.
    body.GetTransform().SetPosition({0, 0.05f, 0});
    body.AddComponent<engine::BoxCollider>(Vec3(0.02f)).SetCenter({0.05f, 0, 0});
    body.AddComponent<Rigidbody>().SetMass(0.01f);
    Steps(150);
    const engine::Transform& transform = body.GetTransform();
    EXPECT_NEAR(transform.Position().y, 0.01f, 0.0005f);
    EXPECT_NEAR(transform.Position().x, 0, 0.0005f);
    // 0.9999 is the cosine of about 0.8 degrees, the most the box may lean.
    EXPECT_GT(glm::dot(transform.Up(), Vec3(0, 1, 0)), 0.9999f) << "it tipped over";
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsParentAndFallsFromRestWhenSwitchedBack)
{
    Desk();
    GameObject& carrier = world.CreateObject("Carrier");
    carrier.GetTransform().SetPosition({-0.2f, 0.2f, 0});
    GameObject& box = Box("Box", {-0.2f, 0.2f, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    // Switched before any step has run, so the box has not begun to fall when it is hung on the
    // carrier at the same point.
    body.SetKinematic(true);
    box.SetParent(&carrier);

    // Carried along x at 1 m/s for 0.2 s: it neither falls nor lags.
    for (int i = 1; i <= 20; ++i) {
        carrier.GetTransform().SetPosition({-0.2f + 0.01f * static_cast<float>(i), 0.2f, 0});
        Steps(1);
    }
    EXPECT_NEAR(box.GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.2f, 1e-5f);

    // Let go: it falls straight down, keeping nothing of the carrier's speed, and lands.
    box.SetParent(nullptr);
    body.SetKinematic(false);
    // Checked before the next step, while gravity has had no time to add speed.
    EXPECT_EQ(body.Velocity(), Vec3(0));
    Steps(100);
    const Vec3 landed = box.GetTransform().Position();
    EXPECT_NEAR(landed.x, 0.0f, 0.0005f);
    EXPECT_NEAR(landed.y, 0.01f, 0.0005f);

    // And kinematic again, it stays where it is put, even in mid-air.
    body.SetKinematic(true);
    box.GetTransform().SetPosition({0.1f, 0.15f, 0});
    Steps(30);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.15f, 1e-5f);
}

TEST_F(RigidbodyTest, MovingBodiesPushRestingOnesEvenOnceTheyHaveGoneToSleep)
{
    struct Case {
        const char* name;
        int restSteps;
        bool byArm;
    };
    const Case cases[] = {
        {"kinematic pusher, box just landed", 10, false},
        {"kinematic pusher, box asleep", 400, false},
        {"arm link, box asleep", 400, true},
    };
    Desk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a size of 0.02, y = 0.01 puts the underside exactly on the desk's top, so the box
        // has no drop to recover from.
        GameObject& box = Box("Box", {0, 0.01f, 0});
        GameObject* pusher = nullptr;
        engine::ArticulationBody* arm = nullptr;
        if (c.byArm) {
            // Built pointing along -z, clear of the box; turning negative sweeps it through.
            engine::ArticulationDrive drive;
            // The last target below is -2.25 * 40 = -90, so the sweep ends right at this limit.
            drive.lowerLimit = -90;
            drive.upperLimit = 90;
            drive.forceLimit = 5;
            arm = &Arm(drive, {0, 1, 0});
            // Arm returns the link, but the root is what must be placed here and destroyed at the
            // end of the round.
            pusher = arm->GetGameObject().Parent();
            pusher->GetTransform().SetPosition({-0.05f, 0.01f, 0});
            pusher->GetTransform().SetEulerAngles({0, 90, 0});
        } else {
            pusher = &Box("Pusher", {-0.05f, 0.01f, 0});
            pusher->GetComponent<Rigidbody>()->SetKinematic(true);
        }
        Steps(c.restSteps);
        // The box must still be where it was put, or the final check could pass without any push.
        ASSERT_LT(glm::length(box.GetTransform().Position() - Vec3(0, 0.01f, 0)), 1e-4f);
        // The kinematic pusher travels 8 cm, from x = -0.05 to 0.03. Both boxes are 2 cm wide, so
        // they meet at x = -0.02, on step 15, and the rest of the way pushes.
        for (int i = 1; i <= 40; ++i) {
            if (arm != nullptr)
                arm->SetDriveTarget(-2.25f * static_cast<float>(i));
            else
                pusher->GetTransform().SetPosition({-0.05f + 0.002f * static_cast<float>(i), 0.01f, 0});
            Steps(1);
        }
        Steps(20);
        EXPECT_GT(glm::length(box.GetTransform().Position() - Vec3(0, 0.01f, 0)), 0.005f) << "the box was not moved";
        world.Destroy(box);
        world.Destroy(*pusher);
        Steps(1);
    }
}

} // namespace

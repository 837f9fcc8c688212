/*
 * Checks that the tip marker, a dot on the table and a line rising from it, stays under the arm's
 * end effector. The fixture's ExpectUnderTheTip compares the live transforms of the dot, the line
 * and the tip in the open screen. One test runs it as each of three screens opens, where it also
 * checks that neither piece casts shadows. The other drives the arm through a chain of poses and
 * runs it both mid-motion and at rest.
 */
#include "App/Screens/Parts/TipMarkerLayout.h"

#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/DrivingRig.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "tests/App/Screens/AppScreenFixture.h"

#include <string>
#include <vector>

namespace kelo {
namespace {

constexpr float kTolerance = 1e-4f;

class TipMarkerLayoutTest : public testing_support::AppScreenFixture {
protected:
    // The result of Find is dereferenced unchecked, so the named object must exist in the open
    // screen.
    engine::Vec3 At(const char* name) const { return world.Find(name)->GetTransform().Position(); }
    float TableHeight() const { return DrivingRig::kScale.Of(DeskStage::kDeskTop + TipMarkerLayout::kLift); }
    // The dot under the tip on the table; the line from the dot up to the tip.
    void ExpectUnderTheTip(const std::string& when) const
    {
        const engine::Vec3 tip = At("TeskEndEffector");
        const engine::Vec3 dot = At("Tip Marker Dot");
        EXPECT_NEAR(dot.x, tip.x, kTolerance) << when;
        EXPECT_NEAR(dot.z, tip.z, kTolerance) << when;
        EXPECT_NEAR(dot.y, TableHeight(), kTolerance) << when;
        const engine::Transform& line = world.Find("Tip Marker Line")->GetTransform();
        EXPECT_NEAR(line.Position().x, tip.x, kTolerance) << when;
        EXPECT_NEAR(line.Position().z, tip.z, kTolerance) << when;
        EXPECT_NEAR(line.Position().y, (tip.y + TableHeight()) / 2, kTolerance) << when;
        // The line is centred between table and tip, and its y scale is its length: with the table
        // at 0.1 and the tip at 0.5, it sits at 0.3 with scale 0.4.
        EXPECT_NEAR(line.LocalScale().y, tip.y - TableHeight(), kTolerance) << when;
    }

    // Built after the inherited world it refers to, and destroyed before it.
    engine::PhysicsWorld physics {world};
};

TEST_F(TipMarkerLayoutTest, EveryPhysicsScreenMarksTheTableUnderTheTipWithoutShadows)
{
    for (const char* screen : {"Control", "BrickLoader", "TimeAttack"}) {
        Open(screen);
        ASSERT_NE(world.Find("Tip Marker"), nullptr) << screen;
        ExpectUnderTheTip(screen);
        for (const char* piece : {"Tip Marker Dot", "Tip Marker Line"})
            EXPECT_FALSE(world.Find(piece)->GetComponent<engine::MeshRenderer>()->castShadows) << screen << piece;
    }
}

TEST_F(TipMarkerLayoutTest, TheMarkFollowsTheTipAsTheArmMoves)
{
    Open();
    engine::GameObject& driver = *world.Find("Robot Controller");
    QuarnController& robot = *driver.GetComponent<QuarnController>();
    const QuarnModelController& model = *driver.GetComponent<QuarnModelController>();
    robot.SetSpeed(5);
    const struct {
        const char* name;
        std::vector<float> pose;
    } poses[] = {
        {"turned and reaching out", {40, 130, 90, 90, 90, 90}},
        {"low over the table", {120, 150, 150, 90, 90, 90}},
        {"back home", {90, 90, 90, 90, 90, 90}},
    };
    for (const auto& c : poses) {
        // Taken before SetPose, so each move is measured from where the previous pose left the
        // dot.
        const engine::Vec3 before = At("Tip Marker Dot");
        robot.SetPose(c.pose);
        Step(2, 0.01);
        // Makes sure the next check really samples the arm mid-motion.
        ASSERT_TRUE(model.InMotion()) << c.name;
        ExpectUnderTheTip(std::string(c.name) + ", on the way");
        // The cap of 500 ends the loop even if the motion never does.
        for (int frames = 0; model.InMotion() && frames < 500; ++frames)
            Step(1, 0.01);
        Step(20, 0.01);
        ExpectUnderTheTip(c.name);
        const engine::Vec3 after = At("Tip Marker Dot");
        // Without this, a marker and an arm that both stood still would pass.
        EXPECT_GT(glm::length(after - before), DrivingRig::kScale.Of(5)) << c.name << ": the dot moved";
    }
}

} // namespace
} // namespace kelo

/*
 * Checks that ControlLayer shows one layout for the current pair of modes, along with the buttons
 * that lead to the other modes. The fixture makes eight named objects, hands them to the component
 * and keeps a list of them. A test then calls the click handlers and compares the names that are
 * still active. Modes carry over from click to click within a test.
 */
#include "Scripts/UI/ControlLayer.h"

#include "tests/Support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

class ControlLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        layer = &world.CreateObject("Control Layer").AddComponent<ControlLayer>();
        layer->coordinateControlButton = Make("Coordinate");
        layer->angleControlButton = Make("Angle");
        layer->joystickControlButton = Make("Joystick");
        layer->touchControlButton = Make("Touch");
        layer->angleTouchLayer = Make("Angle Touch");
        layer->coordinateTouchLayer = Make("Coordinate Touch");
        layer->angleJoystickLayer = Make("Angle Joystick");
        layer->coordinateJoystickLayer = Make("Coordinate Joystick");
        // One frame runs with every reference in place before a test first reads visibility.
        Step();
    }

    // Objects are recorded in the order they are made, buttons first and layouts after, and the
    // expected lists must follow that order.
    engine::GameObject& Make(const std::string& name)
    {
        engine::GameObject& object = world.CreateObject(name);
        objects.push_back(&object);
        return object;
    }

    // The names of the active objects, in creation order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const engine::GameObject* object : objects)
            if (object->ActiveSelf())
                shown.push_back(object->Name());
        return shown;
    }

    ControlLayer* layer = nullptr;
    std::vector<engine::GameObject*> objects;
};

TEST_F(ControlLayerTest, OneLayoutAndTheButtonsOfTheOtherModesAreShown)
{
    using Step = std::function<void(ControlLayer&)>;
    // std::function takes a pointer to member and calls it on the ControlLayer it is given, so
    // click(*layer) runs the handler.
    const Step coordinate = &ControlLayer::OnCoordinateControlButtonClicked;
    const Step angle = &ControlLayer::OnAngleControlButtonClicked;
    const Step joystick = &ControlLayer::OnJoystickControlButtonClicked;
    const Step touch = &ControlLayer::OnTouchControlButtonClicked;
    EXPECT_EQ(Shown(), (std::vector<std::string> {"Coordinate", "Joystick", "Angle Touch"}));
    // All cases share one layer and each starts where the last ended, so their order matters.
    // After {touch} the modes are coordinate and touch; {angle, joystick} then gives Angle
    // Joystick with the Coordinate and Touch buttons. Choosing the current mode again, as
    // {coordinate} does, must change nothing.
    const struct {
        std::vector<Step> clicks;
        std::vector<std::string> shown;
    } cases[] = {
        {{joystick, coordinate}, {"Angle", "Touch", "Coordinate Joystick"}},
        {{coordinate}, {"Angle", "Touch", "Coordinate Joystick"}},
        {{touch}, {"Angle", "Joystick", "Coordinate Touch"}},
        {{angle, joystick}, {"Coordinate", "Touch", "Angle Joystick"}},
        {{touch, touch}, {"Coordinate", "Joystick", "Angle Touch"}},
    };
    for (const auto& c : cases) {
        for (const Step& click : c.clicks)
            click(*layer);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(ControlLayerTest, MissingReferencesAreSkipped)
{
    auto& bare = world.CreateObject("Bare").AddComponent<ControlLayer>();
    engine::GameObject& only = Make("Only Layer");
    bare.angleJoystickLayer = only;
    Step();
    EXPECT_FALSE(only.ActiveSelf());
    // This layout needs both modes: joystick on top of the initial angle mode shows it, and
    // coordinate hides it again while joystick stays on.
    bare.OnJoystickControlButtonClicked();
    EXPECT_TRUE(only.ActiveSelf());
    bare.OnCoordinateControlButtonClicked();
    EXPECT_FALSE(only.ActiveSelf());
    EXPECT_EQ(bare.ControlMode(), 1);
    EXPECT_EQ(bare.UiMode(), 1);
}

} // namespace
} // namespace kelo

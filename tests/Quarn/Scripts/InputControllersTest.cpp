/*
 * Checks how joysticks and drag sliders move the robot, either axis by axis or by the position of
 * its tip. A test connects widgets to one input controller, gives a widget a value, runs a frame
 * and compares the pose of the robot controller with the one before. Widgets are set back to rest
 * after each case, because a held value acts again in every further frame. Packets are counted by
 * attaching a recording link to the device for a moment.
 */
#include "Engine/UI/Joystick.h"
#include "Quarn/Scripts/QuarnAngleJoystickController.h"
#include "Quarn/Scripts/QuarnAngleTouchController.h"
#include "Quarn/Scripts/QuarnCoordicateJoystickController.h"
#include "Quarn/Scripts/QuarnCoordinateTouchController.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/Controls/LinearDragController.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Quarn/Scripts/FakePacketLink.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Tesk/Scripts/FakeRobotModel.h"

#include <glm/geometric.hpp>

#include <array>
#include <vector>

namespace kelo {
namespace {

constexpr double kFrameSeconds = 0.1;

// The robot controller at the home pose with a recording model and a device whose packets a
// test can count, and the widgets of the four layouts.
class InputControllersTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        engine::GameObject& robot = world.CreateObject("Robot");
        model = &robot.AddComponent<testing::FakeRobotModel>();
        device = &robot.AddComponent<QuarnDeviceController>();
        controller = &robot.AddComponent<QuarnController>();
        controller->quarnModelController = model;
        controller->deviceController = device;
        controller->initializePose = true;
        // A test connects only the widgets its layout uses; the others are left without a
        // controller.
        for (int i = 0; i < 6; ++i) {
            sticks[i] = &world.CreateObject("Stick").AddComponent<engine::Joystick>();
            sliders[i] = &world.CreateObject("Slider").AddComponent<LinearDragController>();
        }
    }

    std::vector<float> Axes() const { return controller->Axes(); }
    engine::Vec3 Tip() const { return controller->TeskPosition(); }

    // Runs the frame in which the widgets hold their values.
    void Frame() { Step(1, kFrameSeconds); }

    // Packets the device sends once a link is writable.
    std::size_t PacketsSent()
    {
        // Until a link is attached the device has nowhere to send, so what is waiting goes out in
        // the frame run here. That frame also updates the input controllers, so sliders must be
        // back at 0 before the call or they would turn their axes once more.
        auto& link = world.CreateObject("Link").AddComponent<testing::FakePacketLink>();
        device->bleUIController = &link;
        Step(1, 0.1);
        // The device lets go of the link before it is destroyed, so that it does not keep a
        // pointer to a dead component.
        device->bleUIController = nullptr;
        const std::size_t sent = link.sent.size();
        world.Destroy(link.GetGameObject());
        Step(1, 0);
        return sent;
    }

    // These point to components that live in the world, so the fixture does not delete them.
    testing::FakeRobotModel* model = nullptr;
    QuarnDeviceController* device = nullptr;
    QuarnController* controller = nullptr;
    std::array<engine::Joystick*, 6> sticks {};
    std::array<LinearDragController*, 6> sliders {};
};

TEST_F(InputControllersTest, AngleJoysticksTurnTheirAxesAtTheSpeedLevelsRateOverFrameTime)
{
    auto& input = world.CreateObject("Input").AddComponent<QuarnAngleJoystickController>();
    input.motionController = *controller;
    input.axis1 = *sticks[0];
    input.axis2 = *sticks[1];
    input.axis3 = *sticks[2];
    input.axis4 = *sticks[3];
    input.axis5 = *sticks[4];
    input.axis6 = *sticks[5];
    // One frame of zero length runs after the wiring, before any pose is read for comparison.
    Step(1, 0);
    // The change is deflection times the level's rate times 0.1 s. Half deflection at level 2
    // gives 0.5 * 18.6 * 0.1 = 0.93 degrees, and stick 2 turns its axis the other way, so -0.93.
    struct Case {
        int stick;
        float h;
        int level;
        float change;
    };
    // Wrist and gripper sticks turn their axes the other way.
    const Case cases[] = {
        {2, 0.5f, 2, -0.93f},
        {0, 1, 1, 0.93f},
        {1, -0.5f, 3, -1.86f},
        {3, 1, 4, -6.975f},
        {4, 0.2f, 5, 4.65f},
        {5, -1, 2, -1.86f},
        {0, 0, 5, 0},
    };
    for (const Case& c : cases) {
        controller->SetSpeed(c.level);
        const std::vector<float> before = Axes();
        sticks[c.stick]->SetExternalInput({c.h, 0});
        Frame();
        sticks[c.stick]->SetExternalInput({0, 0});
        // All six axes are compared, not just the one that turns, so a stick wired to a second
        // axis would be noticed.
        std::vector<float> expected = before;
        expected[c.stick] += c.change;
        for (int axis = 0; axis < 6; ++axis)
            EXPECT_NEAR(Axes()[axis], expected[axis], 1e-4f) << "stick " << c.stick << " axis " << axis;
    }
}

TEST_F(InputControllersTest, AngleSlidersTurnByAFifthOfADegreeAPixelAgainstTheirDirection)
{
    auto& input = world.CreateObject("Input").AddComponent<QuarnAngleTouchController>();
    input.motionController = *controller;
    input.axis1 = *sliders[0];
    input.axis2 = *sliders[1];
    input.axis3 = *sliders[2];
    // axis4 unset: its slider is skipped and the later ones keep their own axes.
    input.axis5 = *sliders[4];
    input.axis6 = *sliders[5];
    Step(1, 0);
    // Takes whatever the device has waiting from the start, so that the cases count only their own
    // packets.
    PacketsSent();
    // An offset of 10 pixels is a fifth of that in degrees with the sign turned, so -2. Slider 4
    // at -25 gives +5 and must reach the fifth axis although the fourth has no slider.
    const struct {
        int slider;
        float offset;
        int axis;
        float change;
    } cases[] = {{0, 10, 0, -2}, {2, -5, 2, 1}, {5, 3, 5, -0.6f}, {4, -25, 4, 5}};
    for (const auto& c : cases) {
        const std::vector<float> before = Axes();
        sliders[c.slider]->SetOffset(c.offset);
        Frame();
        sliders[c.slider]->SetOffset(0);
        EXPECT_NEAR(Axes()[c.axis] - before[c.axis], c.change, 1e-4f) << "slider " << c.slider;
        EXPECT_EQ(PacketsSent(), 1u);
    }
    // Were this slider connected, 40 pixels would turn the gripper by 8 degrees, from 90 to 82.
    sliders[3]->SetOffset(40);
    Frame();
    EXPECT_FLOAT_EQ(Axes()[3], 90);
    // Sliders at rest send nothing.
    sliders[3]->SetOffset(0);
    Frame();
    EXPECT_EQ(PacketsSent(), 0u);
}

TEST_F(InputControllersTest, CoordinateJoysticksMoveTheTipAMillimetreAFrameWhateverTheFrameTime)
{
    auto& input = world.CreateObject("Input").AddComponent<QuarnCoordicateJoystickController>();
    input.motionController = *controller;
    input.xystick = *sticks[0];
    input.zstick = *sticks[1];
    input.gripper = *sticks[2];
    Step(1, 0);
    const engine::Vec3 home = Tip();
    ASSERT_LT(glm::distance(home, engine::Vec3(0, 75, 115)), 1e-3f);
    // Vertical deflection alone on the XY stick still moves y.
    sticks[0]->SetExternalInput({0, 0.5f});
    // A frame of 0.5 s at half deflection moves the tip by 0.5 mm, and the frame of 0.01 s below
    // moves it by a whole millimetre at full deflection. The step follows the deflection alone.
    Step(1, 0.5);
    EXPECT_LT(glm::distance(Tip(), engine::Vec3(0, 75.5f, 115)), 2e-3f);
    sticks[0]->SetExternalInput({-1, 0});
    sticks[1]->SetExternalInput({0, 1});
    Step(1, 0.01);
    // Both sticks act in the same frame, and the tip has to show the x and the z move together.
    EXPECT_LT(glm::distance(Tip(), engine::Vec3(-1, 75.5f, 116)), 2e-3f);
    sticks[0]->SetExternalInput({0, 0});
    sticks[1]->SetExternalInput({0, 0});
    sticks[2]->SetExternalInput({0.5f, 0});
    // The gripper turns by a degree a frame at full deflection, against the stick, so half gives
    // -0.5. The tip must stay where it is meanwhile.
    const float gripper = Axes()[3];
    Frame();
    EXPECT_NEAR(Axes()[3], gripper - 0.5f, 1e-5f);
    EXPECT_LT(glm::distance(Tip(), engine::Vec3(-1, 75.5f, 116)), 2e-3f);
}

TEST_F(InputControllersTest, CoordinateSlidersMoveTheTipATenthOfAMillimetreAPixelWithYReversed)
{
    auto& input = world.CreateObject("Input").AddComponent<QuarnCoordinateTouchController>();
    input.motionController = *controller;
    input.tesk_x = *sliders[0];
    input.tesk_y = *sliders[1];
    input.tesk_z = *sliders[2];
    input.tesk_gripper = *sliders[3];
    Step(1, 0);
    // Twenty pixels move the tip by 2 mm, and only y runs against its slider. The gripper keeps
    // the fifth of a degree a pixel of the angle sliders, so 15 pixels give -3.
    const struct {
        int slider;
        float offset;
        engine::Vec3 move;
        float gripper;
    } cases[] = {
        {0, 20, {2, 0, 0}, 0},
        {1, 10, {0, -1, 0}, 0},
        {2, -30, {0, 0, -3}, 0},
        {3, 15, {0, 0, 0}, -3},
    };
    for (const auto& c : cases) {
        const engine::Vec3 before = Tip();
        const float gripper = Axes()[3];
        sliders[c.slider]->SetOffset(c.offset);
        Frame();
        sliders[c.slider]->SetOffset(0);
        EXPECT_LT(glm::distance(Tip(), before + c.move), 2e-3f) << "slider " << c.slider;
        EXPECT_NEAR(Axes()[3], gripper + c.gripper, 1e-5f) << "slider " << c.slider;
    }
    // Out of reach: nothing moves.
    const std::vector<float> before = Axes();
    // This asks for a move of 500 mm. The pose must stay exactly equal, so the move is dropped as
    // a whole and not cut down to what the arm can reach.
    sliders[0]->SetOffset(5000);
    Frame();
    EXPECT_EQ(Axes(), before);
}

// Neither input controller is given a motionController, while each has a widget that is moved. The
// frame has to pass without a failure and leave the pose exactly as it was.
TEST_F(InputControllersTest, NothingHappensWithoutARobotController)
{
    auto& angle = world.CreateObject("Angle").AddComponent<QuarnAngleTouchController>();
    angle.axis1 = *sliders[0];
    auto& coordinates = world.CreateObject("Coordinates").AddComponent<QuarnCoordicateJoystickController>();
    coordinates.xystick = *sticks[0];
    Step(1, 0);
    const std::vector<float> before = Axes();
    sliders[0]->SetOffset(10);
    sticks[0]->SetExternalInput({1, 0});
    Frame();
    EXPECT_EQ(Axes(), before);
}

} // namespace
} // namespace kelo

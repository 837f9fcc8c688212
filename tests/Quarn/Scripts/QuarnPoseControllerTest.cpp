/*
 * Drives a pose controller wired to a kinematic model, a device and two dropdowns, and checks what
 * reaches each of them. Commands show up as packets on the device's board, as targets on the
 * model's axes and as dropdown values, while Snapshot gives the controller's own state. A control
 * info is applied over game time, speed at once, then pose, then sound, so those tests step the
 * world in small frames and look at when each packet appears.
 */
#include "Quarn/Scripts/QuarnPoseController.h"

#include "Engine/Core/Errors.h"
#include "Engine/UI/Dropdown.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "tests/Quarn/Scripts/PacketHex.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

using testing::Hex;

// Null if the controller hands out another kind of control info; the tests dereference the result
// without a check.
std::shared_ptr<QuarnControlInfo> Snapshot(const IRobotController& controller)
{
    return std::dynamic_pointer_cast<QuarnControlInfo>(controller.ControlInfo());
}

// A control info of a foreign type, there to be refused by SetControlInfo.
class OtherControlInfo : public IControlInfo {
public:
    std::shared_ptr<IControlInfo> Duplicate() const override { return std::make_shared<OtherControlInfo>(); }
};

class QuarnPoseControllerTest : public testing_support::EngineFixture {
protected:
    // The references are assigned before the first Step, so the controller's first frame already
    // finds its model, device and dropdowns.
    void SetUp() override
    {
        auto& robot = world.CreateObject("Robot");
        generator = &robot.AddComponent<QuarnModelFrameGenerator>();
        device = &robot.AddComponent<QuarnDeviceController>();
        speedDropdown = &world.CreateObject("Speed").AddComponent<engine::Dropdown>();
        speedDropdown->SetOptions({"1", "2", "3", "4", "5"});
        soundDropdown = &world.CreateObject("Sound").AddComponent<engine::Dropdown>();
        soundDropdown->SetOptions({"off", "a", "b", "c"});
        controller = &robot.AddComponent<QuarnPoseController>();
        controller->quarnModelFrameGenerator = generator;
        controller->deviceController = device;
        controller->speedDropdown = speedDropdown;
        controller->soundDropdown = soundDropdown;
        Step();
    }

    bool NothingPending() const
    {
        // True while none of the board's slots holds a packet, which is how the tests see that a
        // call sent nothing to the device.
        const PacketBoard& board = device->Board();
        return !board.Pose && !board.Speed && !board.Sound && !board.Calibration && !board.FactoryInit;
    }

    // Steps frames of `seconds` until the check holds; returns the game time of that frame.
    template <typename Check> double FrameWhen(Check check, double seconds = 0.01)
    {
        // Gives up after 1000 frames, 10 seconds of game time at the default step, so a condition
        // that never holds fails the test instead of hanging it.
        for (int frame = 0; frame < 1000; ++frame) {
            Step(1, seconds);
            if (check())
                return world.GetTime().GameTime();
        }
        ADD_FAILURE() << "never happened";
        return 0;
    }

    // Plain pointers to components that live in the fixture's world; they own nothing.
    QuarnModelFrameGenerator* generator = nullptr;
    QuarnDeviceController* device = nullptr;
    engine::Dropdown* speedDropdown = nullptr;
    engine::Dropdown* soundDropdown = nullptr;
    QuarnPoseController* controller = nullptr;
};

TEST_F(QuarnPoseControllerTest, StartsAtHomeWithSpeedThreeAndTellsNobody)
{
    const auto info = Snapshot(*controller);
    EXPECT_EQ(info->Pose, std::vector<float>(6, 90));
    EXPECT_EQ(info->Speed, 3);
    EXPECT_EQ(info->Sound, 0);
    EXPECT_TRUE(NothingPending());
}

TEST_F(QuarnPoseControllerTest, UsesItsWiderAxisTable)
{
    // This call leaves the board empty, so the pose packet checked below can come only from
    // SetAxisPosition.
    controller->RotateAxis(3, 5);
    EXPECT_TRUE(NothingPending());
    controller->SetAxisPosition(0, 175);
    EXPECT_EQ(Snapshot(*controller)->Pose[0], 175);
    // 175 degrees encode as 2450.
    EXPECT_EQ(Hex(device->Board().Pose), "42 01 09 92 06 40 06 40 06 40 06 40 06 40");
    EXPECT_EQ(generator->AxisStatuses()[0].TargetPosition(), 175);
    controller->SetAxisPosition(0, 200);
    // 200 is beyond this axis's upper limit and is held at 180 rather than refused.
    EXPECT_EQ(Snapshot(*controller)->Pose[0], 180);
}

TEST_F(QuarnPoseControllerTest, SpeedOptionSetsOnlyTheControllersLevel)
{
    // Option indexes start at 0 and levels at 1: index 0 gives level 1 here, and level 5 below
    // selects index 4.
    speedDropdown->SetValue(3);
    speedDropdown->SetValue(0);
    EXPECT_EQ(Snapshot(*controller)->Speed, 1);
    EXPECT_TRUE(NothingPending());
    EXPECT_EQ(std::dynamic_pointer_cast<QuarnControlInfo>(generator->ControlInfo())->Speed, 3);

    // Unlike a choice in the dropdown, SetSpeed reaches everything: the dropdown, the model and
    // the device.
    controller->SetSpeed(5);
    EXPECT_EQ(speedDropdown->Value(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<QuarnControlInfo>(generator->ControlInfo())->Speed, 5);
    EXPECT_EQ(Hex(device->Board().Speed), "53 01 05 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(QuarnPoseControllerTest, SoundOptionQueuesTheSoundMinusOne)
{
    // Option 0 is "off", so the packet carries the option less one: option 2 is sent as 01, the
    // third byte.
    soundDropdown->SetValue(2);
    EXPECT_EQ(Hex(device->Board().Sound), "4D 01 01 00 00 00 00 00 00 00 00 00 00 00");
    controller->SetSound(0);
    EXPECT_EQ(soundDropdown->Value(), 0);
    EXPECT_EQ(Snapshot(*controller)->Sound, 0);
}

TEST_F(QuarnPoseControllerTest, ASnapshotIsAppliedInStepsOfGameTime)
{
    const double start = world.GetTime().GameTime();
    // Speed goes out within the call itself, before any frame has run; pose and sound wait for
    // their turns.
    controller->SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float> {10, 20, 30, 40, 50, 60}, 4, 2));
    EXPECT_EQ(Hex(device->Board().Speed), "53 01 04 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_FALSE(device->Board().Pose.has_value());

    const double posed = FrameWhen([&] { return device->Board().Pose.has_value(); });
    // The pose may not come before 0.15 s and may be late by at most the one frame in which the
    // wait is noticed. The 1e-9 absorbs rounding in the summed frame times.
    EXPECT_GE(posed - start, 0.15 - 1e-9);
    EXPECT_LT(posed - start, 0.15 + 0.01 + 1e-9);
    EXPECT_FALSE(device->Board().Sound.has_value());
    EXPECT_EQ(generator->AxisStatuses()[5].TargetPosition(), 60);

    const double sounded = FrameWhen([&] { return device->Board().Sound.has_value(); });
    // The second wait is measured from the frame that applied the pose, not from the start, so the
    // sound comes about 0.3 s after the call.
    EXPECT_GE(sounded - posed, 0.15 - 1e-9);
    EXPECT_LT(sounded - posed, 0.15 + 0.01 + 1e-9);
    EXPECT_EQ(Hex(device->Board().Sound), "4D 01 01 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(soundDropdown->Value(), 2);
}

TEST_F(QuarnPoseControllerTest, OverlappingSnapshotsBothCompleteAndTheLaterPoseWins)
{
    controller->SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float>(6, 10), 2, 0));
    // Ten frames put the second call 0.1 s after the first, while the first is still waiting to
    // apply its pose.
    Step(10, 0.01);
    controller->SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float>(6, 20), 5, 0));
    const double firstPosed = FrameWhen([&] { return Snapshot(*controller)->Pose[0] == 10; });
    const double secondPosed = FrameWhen([&] { return Snapshot(*controller)->Pose[0] == 20; });
    // Both poses come 0.15 s after their own call, at about 0.15 and 0.25 s, so they lie 0.1 s
    // apart, give or take one frame.
    EXPECT_NEAR(secondPosed - firstPosed, 0.1, 0.011);
    // Another 0.3 s lets the sound steps of both routines pass, which must not disturb the final
    // pose.
    Step(30, 0.01);
    EXPECT_EQ(Snapshot(*controller)->Pose, std::vector<float>(6, 20));
    EXPECT_EQ(Snapshot(*controller)->Speed, 5);
}

TEST_F(QuarnPoseControllerTest, TheRoutineAppliesTheCallersSnapshotAsItIsWhenEachStepComes)
{
    auto snapshot = std::make_shared<QuarnControlInfo>(std::vector<float>(6, 10), 2, 0);
    controller->SetControlInfo(snapshot);
    // The snapshot is changed after the call but before the pose step is due. The routine holds
    // the same object and not a copy, so the new pose and sound are the ones applied.
    snapshot->Pose.assign(6, 30);
    snapshot->Sound = 3;
    // 40 frames are 0.4 s, past the two waits of 0.15 s.
    Step(40, 0.01);
    EXPECT_EQ(Snapshot(*controller)->Pose, std::vector<float>(6, 30));
    EXPECT_EQ(Snapshot(*controller)->Sound, 3);
}

TEST_F(QuarnPoseControllerTest, ARoutineEndsWithItsController)
{
    // A second controller sharing the device and dropdowns, so the board outlives the controller
    // that started the routine.
    auto& other = world.CreateObject("Other").AddComponent<QuarnPoseController>();
    other.deviceController = device;
    other.speedDropdown = speedDropdown;
    other.soundDropdown = soundDropdown;
    Step();
    other.SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float>(6, 10), 4, 2));
    EXPECT_TRUE(device->Board().Speed.has_value());
    // Destroyed after its speed went out and before its pose was due; the 0.4 s that follow would
    // have shown both remaining packets.
    world.Destroy(other.GetGameObject());
    Step(40, 0.01);
    EXPECT_FALSE(device->Board().Pose.has_value());
    EXPECT_FALSE(device->Board().Sound.has_value());
}

TEST_F(QuarnPoseControllerTest, BadSnapshotsAreRejectedBeforeAnyStep)
{
    EXPECT_THROW(controller->SetControlInfo(nullptr), engine::MissingObjectError);
    EXPECT_THROW(controller->WaitFor(nullptr), engine::MissingObjectError);
    EXPECT_THROW(controller->SetControlInfo(std::make_shared<OtherControlInfo>()), engine::TypeError);
    EXPECT_THROW(generator->SetControlInfo(std::make_shared<OtherControlInfo>()), engine::TypeError);
    EXPECT_THROW(controller->RotateAxis(6, 1), engine::RangeError);
    EXPECT_THROW(controller->SetAxisPosition(-1, 1), engine::RangeError);
    // Long enough for a routine started by mistake to show itself, since its pose and sound would
    // come only later.
    Step(40, 0.01);
    EXPECT_TRUE(NothingPending());
    EXPECT_EQ(Snapshot(*controller)->Pose, std::vector<float>(6, 90));
    for (const ModelAxisStatus& axis : generator->AxisStatuses())
        EXPECT_EQ(axis.TargetPosition(), 90);
}

TEST_F(QuarnPoseControllerTest, StatusTextTruncatesTheModelsActualAngles)
{
    generator->SetPose(std::vector<float> {45.8f, 12.9f, 90, 90, 90, 90});
    // Three seconds of game time, so that the model's moving axes arrive at the new targets before
    // the text is read.
    Step(60, 0.05);
    // Seen from the kinematic model's angles, not the commanded 90s.
    const std::string text = controller->StatusText();
    EXPECT_NE(text.find("(1) : 45\u02DA\r\n(2) : 12\u02DA\r\n(3) : 90\u02DA\r\n(4) : 90\u02DA\r\n"), std::string::npos)
        << text;
    // The end effector is worked out from the first three angles. They are given here unrounded,
    // because the text truncates the finished coordinate and not the angles that go into it.
    const engine::Vec3 tip = controller->CalcEndEffectorPosition(std::vector<float> {45.8f, 12.9f, 90});
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "x : " + std::to_string(static_cast<int>(tip.x)) + " mm");
    // This position follows the controller's own commanded 90s, which setting the pose on the
    // model directly did not change.
    EXPECT_EQ(controller->TeskPosition(), controller->CalcEndEffectorPosition(std::vector<float>(3, 90)));
}

TEST_F(QuarnPoseControllerTest, RequiredReferencesFailLoudlyAndTheModelIsOptional)
{
    // A controller with no device and no dropdowns, to see which calls can do without their
    // references.
    auto& bare = world.CreateObject("Bare").AddComponent<QuarnPoseController>();
    // A model that has not started reports no angles yet.
    bare.quarnModelFrameGenerator = &world.CreateObject("Model").AddComponent<QuarnModelFrameGenerator>();
    EXPECT_EQ(bare.StatusText(), "");
    bare.quarnModelFrameGenerator = nullptr;
    Step();
    EXPECT_EQ(bare.StatusText(), "");
    // A missing model only empties the status text, but asking for its control info or setting a
    // speed throws.
    EXPECT_THROW(bare.VirtualControlInfo(), engine::MissingObjectError);
    EXPECT_THROW(bare.SetSpeed(2), engine::MissingObjectError);
    EXPECT_EQ(std::dynamic_pointer_cast<QuarnControlInfo>(controller->VirtualControlInfo())->Pose.size(), 6u);

    controller->quarnModelFrameGenerator = nullptr;
    // Without a model the home pose still goes to the device: 90 degrees are 90 * 10 + 700 = 1600,
    // or 06 40, on all six axes.
    controller->InitPose();
    EXPECT_EQ(Hex(device->Board().Pose), "42 01 06 40 06 40 06 40 06 40 06 40 06 40");
}

} // namespace
} // namespace kelo

/*
 * Drives a QuarnController in a headless world, with a fake model on one side and a
 * QuarnDeviceController on the other, and checks what a command leaves in the axes, the model's
 * recorded calls, the selectors and the packet board. Most tests attach no link of their own, so
 * queued packets stay on the board to be compared as hex. The axes exist only after the first
 * Step, which is why most tests begin with Start; ClearBoard then separates the packets of the
 * setup from those under test.
 */
#include "Tesk/Scripts/QuarnController.h"

#include "Engine/UI/Dropdown.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "tests/Quarn/Scripts/FakePacketLink.h"
#include "tests/Quarn/Scripts/PacketHex.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Tesk/Scripts/FakeRobotModel.h"

#include <functional>

namespace kelo {
namespace {

using testing::Hex;

std::vector<float> PoseOf(const IRobotController& controller)
{
    return std::dynamic_pointer_cast<QuarnControlInfo>(controller.ControlInfo())->Pose;
}

class OtherControlInfo : public IControlInfo {
public:
    std::shared_ptr<IControlInfo> Duplicate() const override { return std::make_shared<OtherControlInfo>(); }
};

class QuarnControllerTest : public testing_support::EngineFixture {
protected:
    // Wires the controller but runs no frame, so a test can still act on it or on the selectors
    // before its start.
    void SetUp() override
    {
        auto& robot = world.CreateObject("Robot");
        model = &robot.AddComponent<testing::FakeRobotModel>();
        device = &robot.AddComponent<QuarnDeviceController>();
        speedDropdown = &world.CreateObject("Speed").AddComponent<engine::Dropdown>();
        speedDropdown->SetOptions({"1", "2", "3", "4", "5"});
        soundDropdown = &world.CreateObject("Sound").AddComponent<engine::Dropdown>();
        soundDropdown->SetOptions({"off", "a", "b", "c", "d"});
        controller = &robot.AddComponent<QuarnController>();
        controller->quarnModelController = model;
        controller->deviceController = device;
        controller->speedDropdown = speedDropdown;
        controller->soundDropdown = soundDropdown;
    }

    // The first frame queues the speed and tells it to the model; both are wiped here so that a
    // test sees only its own. Recorded axis moves are not cleared.
    void Start()
    {
        Step();
        ClearBoard();
        model->poses.clear();
        model->speeds.clear();
    }

    // Sends what is pending to a throwaway link so a test sees only its own packets.
    void ClearBoard()
    {
        auto& link = world.CreateObject("Link").AddComponent<testing::FakePacketLink>();
        device->bleUIController = &link;
        Step();
        // One packet a completion: enough of them for every kind.
        for (int kind = 0; kind < 5; ++kind)
            link.Complete();
        // The device must let go of the link before the link is destroyed, or it would keep a
        // pointer to an object that is gone. With no link, later packets stay on the board.
        device->bleUIController = nullptr;
        world.Destroy(link.GetGameObject());
        Step();
    }

    const PacketBoard& Board() const { return device->Board(); }

    testing::FakeRobotModel* model = nullptr;
    QuarnDeviceController* device = nullptr;
    engine::Dropdown* speedDropdown = nullptr;
    engine::Dropdown* soundDropdown = nullptr;
    QuarnController* controller = nullptr;
};

TEST_F(QuarnControllerTest, StartBuildsTheAxesAndQueuesOnlyTheSpeed)
{
    // Moved before the first frame to show that the start neither takes the selector's value nor
    // overwrites it: the speed is 2 and option 3 stays chosen.
    speedDropdown->SetValue(3);
    Step();
    EXPECT_EQ(PoseOf(*controller), std::vector<float>(6, 0));
    EXPECT_EQ(controller->Speed(), 2);
    EXPECT_EQ(model->speeds, std::vector<int> {2});
    EXPECT_TRUE(model->poses.empty());
    EXPECT_EQ(Hex(Board().Speed), "53 01 02 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_FALSE(Board().Pose.has_value());
    EXPECT_EQ(speedDropdown->Value(), 3);
}

// Until the first frame there are no axes, so even index 0 is out of range and even an empty pose
// is refused, before the model or the board is touched.
TEST_F(QuarnControllerTest, EveryAxisOperationFailsBeforeStart)
{
    EXPECT_THROW(controller->RotateAxis(0, 1), engine::RangeError);
    EXPECT_THROW(controller->SetAxisPosition(0, 1), engine::RangeError);
    EXPECT_THROW(controller->SetPose(std::vector<float> {1}), engine::RangeError);
    EXPECT_THROW(controller->Calibration(0), engine::RangeError);
    EXPECT_THROW(controller->SetEndeffectorPosition(0, 75, 115), engine::RangeError);
    EXPECT_THROW(controller->InitPose(), engine::RangeError);
    EXPECT_THROW(controller->SetPose(std::vector<float> {}), engine::RangeError);
    EXPECT_EQ(model->CallCount(), 0u);
    EXPECT_FALSE(Board().Pose.has_value());
}

TEST_F(QuarnControllerTest, ProgrammingErrorsChangeNothing)
{
    Start();
    // Unlike, non-zero angles make an unwanted change show up, and the board is emptied so that a
    // packet found later must come from one of the failing calls.
    controller->SetPose(std::vector<float> {10, 20, 30, 40, 50, 60});
    ClearBoard();
    const std::vector<float> before = controller->Axes();
    const std::size_t modelCalls = model->CallCount();
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"rotate -1", [&] { controller->RotateAxis(-1, 5); }},
        {"rotate 6", [&] { controller->RotateAxis(6, 5); }},
        {"set axis 6", [&] { controller->SetAxisPosition(6, 5); }},
        {"calibrate 6", [&] { controller->Calibration(6); }},
        {"calibrate -1", [&] { controller->Calibration(-1); }},
        {"no snapshot", [&] { controller->SetControlInfo(nullptr); }},
        {"other snapshot", [&] { controller->SetControlInfo(std::make_shared<OtherControlInfo>()); }},
        {"two angles",
            [&] {
                controller->CalcEndEffectorPosition(std::vector<float> {1, 2});
            }},
    };
    for (const auto& c : cases) {
        EXPECT_ANY_THROW(c.call()) << c.name;
        EXPECT_EQ(controller->Axes(), before) << c.name;
        EXPECT_EQ(model->CallCount(), modelCalls) << c.name;
        EXPECT_FALSE(Board().Pose || Board().Speed || Board().Sound || Board().Calibration) << c.name;
    }
    EXPECT_THROW(controller->SetControlInfo(nullptr), engine::MissingObjectError);
    EXPECT_THROW(controller->SetControlInfo(std::make_shared<OtherControlInfo>()), engine::TypeError);
    EXPECT_THROW(controller->RotateAxis(6, 1), engine::RangeError);
}

TEST_F(QuarnControllerTest, RotateAxisAtALimitOrByZeroMakesNoTraffic)
{
    Start();
    // 170 is the top of axis 0, so a further 5 leaves it where it is. The move this records is
    // cleared by hand below, as ClearBoard does not touch the model's records.
    controller->SetAxisPosition(0, 170);
    ClearBoard();
    model->axisMoves.clear();
    controller->RotateAxis(0, 5);
    controller->RotateAxis(1, 0);
    EXPECT_EQ(controller->Axes()[0], 170);
    EXPECT_TRUE(model->axisMoves.empty());
    EXPECT_FALSE(Board().Pose.has_value());

    // 170 - 10.5 = 159.5 reaches the axis and the model whole, but the packet drops the half: (159
    // + 70) * 10 = 2290, or 08 F2. An axis at 0 gives 700, or 02 BC.
    controller->RotateAxis(0, -10.5f);
    EXPECT_EQ(controller->Axes()[0], 159.5f);
    EXPECT_EQ(model->axisMoves, (std::vector<std::pair<int, float>> {{0, 159.5f}}));
    EXPECT_EQ(Hex(Board().Pose), "42 01 08 F2 02 BC 02 BC 02 BC 02 BC 02 BC");
}

TEST_F(QuarnControllerTest, OnlyAHandControlThatMovesTheArmRaisesTheHandDrivenEvent)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        bool driven;
    };
    const std::vector<float> pose {60, 80, 100, 40, 90, 90};
    const Case cases[] = {
        {"an axis turned", [&] { controller->RotateAxis(1, 3); }, true},
        {"the tip moved", [&] { controller->MoveEndeffector(0, 0, 5); }, true},
        {"an axis turned by nothing", [&] { controller->RotateAxis(1, 0); }, false},
        {"an axis turned past its limit", [&] { controller->RotateAxis(0, -90); }, false},
        {"the tip moved out of reach", [&] { controller->MoveEndeffector(0, 0, 500); }, false},
        // A scene selected or played, an undo, the home panel: the pose is set.
        {"a snapshot applied", [&] { controller->SetControlInfo(std::make_shared<QuarnControlInfo>(pose, 3, 0)); },
            false},
        {"a pose set", [&] { controller->SetPose(pose); }, false},
        {"an axis set", [&] { controller->SetAxisPosition(2, 30); }, false},
    };
    Start();
    int driven = 0;
    const engine::Connection counting = controller->OnHandDriven().Subscribe([&] { ++driven; });
    for (const Case& c : cases) {
        // Axis 0 is then put at 0, its lower limit, so that the turn by -90 cannot move it, while
        // the snapshot and the pose do move it, back to 60, and still must not count. The counter
        // is zeroed after this preparation.
        controller->SetPose(pose);
        controller->SetAxisPosition(0, 0);
        driven = 0;
        c.act();
        EXPECT_EQ(driven, c.driven ? 1 : 0) << c.what;
    }
}

TEST_F(QuarnControllerTest, SetAxisPositionClampsTheAxisButAsksTheModelForTheRequest)
{
    Start();
    // The axis and the packet get 200 cut to 170, sent as (170 + 70) * 10 = 2400, or 09 60, while
    // the model gets the 200 asked for.
    controller->SetAxisPosition(0, 200);
    EXPECT_EQ(controller->Axes()[0], 170);
    EXPECT_EQ(model->axisMoves, (std::vector<std::pair<int, float>> {{0, 200.0f}}));
    EXPECT_EQ(Hex(Board().Pose), "42 01 09 60 02 BC 02 BC 02 BC 02 BC 02 BC");

    // The same request again still queues a pose.
    controller->SetAxisPosition(3, 100);
    ClearBoard();
    controller->SetAxisPosition(3, 100);
    EXPECT_TRUE(Board().Pose.has_value());
}

TEST_F(QuarnControllerTest, SetPoseTakesAtMostSixValues)
{
    Start();
    // Values past the sixth are dropped, and limits differ between axes: in the last row 171.5 on
    // axis 1 becomes 170 and 120 on axis 3 becomes 110, while 42.25 keeps its fraction.
    const struct {
        std::vector<float> pose;
        std::vector<float> expected;
    } cases[] = {
        {{10, 20, 30, 40}, {10, 20, 30, 40, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}},
        {{-5, 171.5f, 42.25f, 120, 0, 0}, {0, 170, 42.25f, 110, 0, 0}},
    };
    for (const auto& c : cases) {
        // Back to zeros first, so that the two axes a four-value pose leaves out have a known
        // angle to show.
        controller->SetPose(std::vector<float>(6, 0));
        controller->SetPose(c.pose);
        EXPECT_EQ(controller->Axes(), c.expected);
        EXPECT_EQ(model->poses.back(), c.expected);
    }
}

// The sound number is also the selector's option, with 0 for off, which queues nothing. The packet
// carries one less: sound 3 goes out as 02 and sound 1 as 00.
TEST_F(QuarnControllerTest, SoundSettingsAndTheSoundSelector)
{
    Start();
    controller->SetSound(0);
    EXPECT_EQ(soundDropdown->Value(), 0);
    EXPECT_FALSE(Board().Sound.has_value());

    controller->SetSound(3);
    EXPECT_EQ(Hex(Board().Sound), "4D 01 02 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(soundDropdown->Value(), 3);

    ClearBoard();
    controller->SoundOut();
    EXPECT_EQ(Hex(Board().Sound), "4D 01 02 00 00 00 00 00 00 00 00 00 00 00");

    ClearBoard();
    soundDropdown->SetValue(1);
    EXPECT_EQ(std::dynamic_pointer_cast<QuarnControlInfo>(controller->ControlInfo())->Sound, 1);
    EXPECT_EQ(Hex(Board().Sound), "4D 01 00 00 00 00 00 00 00 00 00 00 00 00");

    ClearBoard();
    soundDropdown->SetValue(0);
    controller->SoundOut();
    EXPECT_FALSE(Board().Sound.has_value());
}

TEST_F(QuarnControllerTest, SpeedSelectorOptionIsTheLevelMinusOne)
{
    Start();
    speedDropdown->SetValue(4);
    EXPECT_EQ(controller->Speed(), 5);
    EXPECT_EQ(model->speeds, std::vector<int> {5});
    EXPECT_EQ(Hex(Board().Speed), "53 01 05 00 00 00 00 00 00 00 00 00 00 00");

    // The packet for level 5 is still waiting here; the newer speed takes its place, as the board
    // holds one speed packet.
    controller->SetSpeed(1);
    EXPECT_EQ(speedDropdown->Value(), 0);
    EXPECT_EQ(Hex(Board().Speed), "53 01 01 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(QuarnControllerTest, CalibrationHomesOneAxisAndQueuesNoPose)
{
    Start();
    // Unlike SetAxisPosition, this moves the axis and the model without queuing a pose. The exact
    // list of moves relies on the first frame making none.
    controller->Calibration(2);
    EXPECT_EQ(controller->Axes()[2], 90);
    EXPECT_EQ(model->axisMoves, (std::vector<std::pair<int, float>> {{2, 90.0f}}));
    EXPECT_EQ(Hex(Board().Calibration), "43 04 00 00 00 00 00 01 00 00 00 00 00 00");
    EXPECT_FALSE(Board().Pose.has_value());

    controller->FactoryInit();
    EXPECT_EQ(Hex(Board().FactoryInit), "43 02 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(QuarnControllerTest, SetControlInfoAppliesSpeedPoseAndSound)
{
    Start();
    // A sound is set first so that the snapshot's 0 has something to turn off; its packet is
    // cleared away, and none may follow.
    controller->SetSound(2);
    ClearBoard();
    const std::vector<float> pose {10, 20, 30, 40, 50, 60};
    controller->SetControlInfo(std::make_shared<QuarnControlInfo>(pose, 4, 0));
    EXPECT_EQ(Hex(Board().Speed), "53 01 04 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex(Board().Pose), "42 01 03 20 03 84 03 E8 04 4C 04 B0 05 14");
    EXPECT_FALSE(Board().Sound.has_value());
    const auto info = std::dynamic_pointer_cast<QuarnControlInfo>(controller->ControlInfo());
    EXPECT_EQ(info->Pose, pose);
    EXPECT_EQ(info->Speed, 4);
    EXPECT_EQ(info->Sound, 0);
}

// A snapshot read from a file may hold any numbers: the model, the robot and the selectors get
// the nearest level and sound they know.
TEST_F(QuarnControllerTest, SetControlInfoSendsLevelsAndSoundsOutsideTheSelectorsAsTheNearest)
{
    // Speeds are held to 1 to 5 and sounds to 0 to 3: 9 comes down to 5 and -40 up to 1, 7 comes
    // down to 3 and -2 up to 0. The expected options are the level minus one and the sound itself.
    const struct {
        int speed, sound;
        const char* speedPacket;
        const char* soundPacket; // none when the sound is off
        int speedOption, soundOption;
    } cases[] = {
        {9, 7, "53 01 05 00 00 00 00 00 00 00 00 00 00 00", "4D 01 02 00 00 00 00 00 00 00 00 00 00 00", 4, 3},
        {0, -2, "53 01 01 00 00 00 00 00 00 00 00 00 00 00", nullptr, 0, 0},
        {-40, 1, "53 01 01 00 00 00 00 00 00 00 00 00 00 00", "4D 01 00 00 00 00 00 00 00 00 00 00 00 00", 0, 1},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.sound));
        ClearBoard();
        controller->SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float>(6, 90), c.speed, c.sound));
        EXPECT_EQ(Hex(Board().Speed), c.speedPacket);
        EXPECT_EQ(Board().Sound.has_value(), c.soundPacket != nullptr);
        if (c.soundPacket) {
            EXPECT_EQ(Hex(Board().Sound), c.soundPacket);
        }
        EXPECT_EQ(model->speeds.back(), c.speedOption + 1);
        EXPECT_EQ(speedDropdown->Value(), c.speedOption);
        EXPECT_EQ(soundDropdown->Value(), c.soundOption);
        const auto info = std::dynamic_pointer_cast<QuarnControlInfo>(controller->ControlInfo());
        EXPECT_EQ(info->Speed, c.speedOption + 1);
        EXPECT_EQ(info->Sound, c.soundOption);
    }
}

TEST_F(QuarnControllerTest, InitializePoseHomesEveryAxisInTheFirstFrameOnly)
{
    controller->initializePose = true;
    Step();
    EXPECT_EQ(controller->Axes(), std::vector<float>(6, 90));
    EXPECT_EQ(Hex(Board().Pose), "42 01 06 40 06 40 06 40 06 40 06 40 06 40");
    EXPECT_FALSE(controller->initializePose);
    ClearBoard();
    Step(3);
    EXPECT_FALSE(Board().Pose.has_value());
}

TEST_F(QuarnControllerTest, EachConnectingRobotIsQueuedTheSpeedPoseAndSoundShown)
{
    auto& link = world.CreateObject("Robot Link").AddComponent<testing::FakePacketLink>();
    // Not writable, so that packets queued on connecting stay on the board for the checks; sendAll
    // sets this again after its completions.
    link.writable = false;
    device->bleUIController = &link;
    Step();
    // Empties the board over this same link, since ClearBoard would swap in its own and leave the
    // device with none.
    const auto sendAll = [&] {
        for (int kind = 0; kind < 5; ++kind)
            link.Complete();
        link.writable = false;
        ASSERT_FALSE(Board().Speed || Board().Pose || Board().Sound);
    };
    sendAll();
    // Before any pose is commanded the axes hold defaults no model shows: the speed alone.
    link.connectionReady.Raise();
    EXPECT_EQ(Hex(Board().Speed), "53 01 02 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_FALSE(Board().Pose.has_value());
    EXPECT_FALSE(Board().Sound.has_value());

    // Once a pose has been commanded, a connecting robot gets the pose too, and the sound when it
    // is on. The board is emptied before connectionReady is raised, so the packets found come from
    // that event.
    controller->SetControlInfo(std::make_shared<QuarnControlInfo>(std::vector<float> {10, 20, 30, 40, 50, 60}, 4, 3));
    sendAll();
    link.connectionReady.Raise();
    EXPECT_EQ(Hex(Board().Speed), "53 01 04 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Hex(Board().Pose), "42 01 03 20 03 84 03 E8 04 4C 04 B0 05 14");
    EXPECT_EQ(Hex(Board().Sound), "4D 01 02 00 00 00 00 00 00 00 00 00 00 00");

    // Sound off sends nothing, now as ever.
    controller->SetSound(0);
    sendAll();
    link.connectionReady.Raise();
    EXPECT_TRUE(Board().Speed.has_value());
    EXPECT_TRUE(Board().Pose.has_value());
    EXPECT_FALSE(Board().Sound.has_value());
}

TEST_F(QuarnControllerTest, ControlInfoIsAFreshSnapshotEachTime)
{
    Start();
    auto first = std::dynamic_pointer_cast<QuarnControlInfo>(controller->ControlInfo());
    auto second = std::dynamic_pointer_cast<QuarnControlInfo>(controller->ControlInfo());
    // Changing one snapshot must reach neither the other nor the controller, so each holds its own
    // copy of the pose.
    first->Pose[0] = 55;
    EXPECT_EQ(second->Pose[0], 0);
    EXPECT_EQ(controller->Axes()[0], 0);
}

TEST_F(QuarnControllerTest, MissingReferencesAreSkippedExceptByVirtualControlInfo)
{
    // With none of its references set, the controller still keeps its axes: the first frame homes
    // them to 90 and the turn by 5 takes axis 1 to 95.
    auto& bare = world.CreateObject("Bare").AddComponent<QuarnController>();
    bare.initializePose = true;
    Step();
    bare.SetSpeed(4);
    bare.SetSound(2);
    bare.RotateAxis(1, 5);
    bare.Calibration(3);
    bare.FactoryInit();
    EXPECT_EQ(bare.Axes(), (std::vector<float> {90, 95, 90, 90, 90, 90}));
    EXPECT_EQ(bare.StatusText(), "");
    // This call has nothing to return without a model, since its result is what the model reports,
    // so it throws.
    EXPECT_THROW(bare.VirtualControlInfo(), engine::MissingObjectError);
    EXPECT_EQ(controller->VirtualControlInfo(), model->reported);
}

} // namespace
} // namespace kelo

/*
 * Drives the robot's command path from SetPose down to the simulated firmware, with no hardware.
 * The fixture wires the controllers to the picker, which serves as the packet link, and the tests
 * connect by clicking the first entry of its device list. After that they queue poses, step the
 * world frame by frame and look at what the firmware received, when, and in which order. Nothing
 * moves without Step, so each wait is a bounded number of frames. Lost replies and dropped links
 * are injected through the simulator.
 */
#include "Engine/Core/Settings.h"
#include "Engine/UI/Button.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "Scripts/BLE/RobotReconnector.h"
#include "Scripts/BLE/UI/BLEPickerTemplates.h"
#include "Scripts/UI/BLEUIController.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <fstream>

namespace {

using kelo::DecodedPacket;

// The whole command path on the simulator: robot controller, device controller, picker,
// link, simulated central and the robot's firmware.
class SimulatedRobotEndToEndTest : public testing_support::EngineFixture {
protected:
    // Builds the scene in the order its parts depend on each other: the link first, then the
    // picker and its panel, then the controllers that refer to them.
    void SetUp() override
    {
        engine::GameObject& link = world.CreateObject("BLE");
        link.AddComponent<kelo::BLEController>();
        link.AddComponent<kelo::RobotReconnector>();
        engine::GameObject& screen = world.CreateObject("Screen");
        picker = &screen.AddComponent<kelo::BLEUIController>();
        kelo::BLEPickerTemplates::DevicePanel(*picker, screen);
        auto& device = screen.AddComponent<kelo::QuarnDeviceController>();
        device.bleUIController = engine::Ref<kelo::IPacketLink>(static_cast<kelo::IPacketLink*>(picker));
        controller = &screen.AddComponent<kelo::QuarnController>();
        controller->deviceController = engine::Ref<kelo::QuarnDeviceController>(device);
        Step(2); // the simulated adapter is on: the link initialises
        ASSERT_TRUE(kelo::BLEController::Of(world)->IsBTEnabled());
    }

    // Leaves the picker writable, or fails. The ASSERT macros return from the function they stand
    // in, so this has to return void.
    void ConnectToFirstRobot()
    {
        picker->Show();
        // Frames for the scan to find the robots and fill the list.
        Step(12);
        ASSERT_FALSE(picker->deviceListContent->Children().empty());
        // The first list entry must be robot 0, since the tests inspect Firmware(0) and Robot(0).
        testing_support::Click(*picker->deviceListContent->Child(0)->GetComponent<engine::Button>());
        for (int i = 0; i < 10 && !picker->Writable(); ++i)
            Step();
        ASSERT_TRUE(picker->Writable());
    }
    // The pointers lead into the firmware's own list, so use them before stepping the world again
    // and call this anew afterwards.
    std::vector<const kelo::SimulatedRobotFirmware::Received*> Received(DecodedPacket::Kind kind)
    {
        std::vector<const kelo::SimulatedRobotFirmware::Received*> found;
        for (const auto& packet : backend.Firmware(0).ReceivedPackets())
            if (packet.decoded.kind == kind)
                found.push_back(&packet);
        return found;
    }

    // Order matters from here: the settings and the simulator's log both live in this directory,
    // and the settings are installed before any component is created in SetUp. Destruction runs in
    // reverse, so the directory goes after the backend and the settings that use it.
    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    kelo::BluetoothBackend backend {world, {"sim", (dir / "sim.log").string(), 2, 0.015}};
    kelo::BLEUIController* picker = nullptr;
    kelo::QuarnController* controller = nullptr;
};

TEST_F(SimulatedRobotEndToEndTest, PosesQueuedEveryFrameReachTheRobotNewestFirst)
{
    backend.Simulator()->SetLinkDelay(0.03); // longer than a frame: some frames' poses are replaced unsent
    ConnectToFirstRobot();
    std::vector<std::array<int, 6>> sendable;
    for (int frame = 0; frame < 60; ++frame) {
        // Two poses per frame: the first is always replaced before the next physics step.
        const std::vector<float> replaced {static_cast<float>(20 + frame), 90, 90, 90, 90, 90};
        const std::vector<float> newest {static_cast<float>(100 + frame), 90, 90, 90, 90, 90};
        controller->SetPose(replaced);
        controller->SetPose(newest);
        sendable.push_back({100 + frame, 90, 90, 90, 90, 90});
        Step();
    }
    // Time for the last queued pose to get through; the checks on the final pose rely on it.
    Step(5);

    // The speed packet queued on start went first; then poses, each newer than the last.
    const auto& all = backend.Firmware(0).ReceivedPackets();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().decoded.kind, DecodedPacket::Kind::Speed);
    EXPECT_EQ(all.front().bytes, (std::vector<uint8_t> {0x53, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const auto poses = Received(DecodedPacket::Kind::Pose);
    ASSERT_GE(poses.size(), 15u);
    // Fewer arrivals than frames proves that some poses were replaced while a write was in flight;
    // the lower bound proves that the flow did not stall.
    EXPECT_LT(poses.size(), sendable.size());
    auto next = sendable.begin();
    for (const auto* pose : poses) {
        // Searches onward from just after the last match, so a repeated or older pose is not found
        // and fails. Gaps are allowed: 100, 103, 104 passes, 103, 100 does not.
        next = std::find(next, sendable.end(), pose->decoded.Angles);
        ASSERT_NE(next, sendable.end()) << "a replaced pose was sent, or poses arrived out of order";
        ++next;
    }
    EXPECT_EQ(poses.back()->decoded.Angles, sendable.back());
    // The last frame is 59, hence 100 + 59.
    EXPECT_EQ(backend.Firmware(0).Target()[0], 159.0f);
    EXPECT_TRUE(backend.Firmware(1).ReceivedPackets().empty());
}

TEST_F(SimulatedRobotEndToEndTest, EveryReceivedPacketIsAppendedToTheSimLog)
{
    ConnectToFirstRobot();
    const std::vector<float> pose {90, 90, 90, 90, 90, 90};
    controller->SetPose(pose);
    Step(5);
    // Read while the backend is still alive, so the simulator must have flushed its lines by now.
    std::ifstream file(dir / "sim.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    const auto& robot = backend.Simulator()->Robot(0);
    ASSERT_EQ(lines.size(), 2u);
    // Only the text from the address on is compared, because the times before it vary.
    EXPECT_NE(lines[0].find(" " + robot.Address() + " 53 01 02 00 00 00 00 00 00 00 00 00 00 00 speed module 1: 2"),
        std::string::npos)
        << lines[0];
    // Each pair 06 40 carries one angle of 90, six pairs in all.
    EXPECT_NE(lines[1].find(" " + robot.Address()
                  + " 42 01 06 40 06 40 06 40 06 40 06 40 06 40 pose module 1: 90 90 "
                    "90 90 90 90"),
        std::string::npos)
        << lines[1];
    // stod stops at the first space, so this compares the leading time of each line.
    EXPECT_LT(std::stod(lines[0]), std::stod(lines[1]));
}

TEST_F(SimulatedRobotEndToEndTest, ALostAcknowledgementTimesOutAndTheNextPoseFollowsWithinTheBackendsTimeout)
{
    const std::string prefix = kelo::BLEController::PollLine("BLE Error: Failed: write timed out");
    log.ExpectError(prefix);
    ConnectToFirstRobot();
    Step(5); // the speed packet queued on start is through
    // Must come after the speed packet is through, or that packet would be the one ignored instead
    // of the pose.
    backend.Simulator()->Robot(0).IgnoreNextWrite();
    const std::vector<float> lost {40, 90, 90, 90, 90, 90};
    controller->SetPose(lost);
    // Steps until the link is busy, which shows that the pose has been handed over and its reply
    // is awaited.
    for (int i = 0; i < 5 && picker->Writable(); ++i)
        Step();
    ASSERT_FALSE(picker->Writable());
    const double writtenAt = world.GetTime().UnscaledTime();
    const std::vector<float> next {50, 90, 90, 90, 90, 90};
    controller->SetPose(next);
    // An ignored write does not show up in the firmware's list, so the first pose seen here is the
    // second one queued. The 400 frames have to cover more than 5 s, which needs a frame longer
    // than 12.5 ms.
    for (int i = 0; i < 400 && Received(DecodedPacket::Kind::Pose).empty(); ++i)
        Step();
    EXPECT_TRUE(log.Contains(prefix));
    const auto poses = Received(DecodedPacket::Kind::Pose);
    ASSERT_EQ(poses.size(), 1u);
    EXPECT_EQ(poses.front()->decoded.Angles[0], 50);
    // The backend's 5 s, the link's delay and a frame or two of pacing; not BlueZ's 30 s.
    const double recovery = poses.front()->time - writtenAt;
    EXPECT_GT(recovery, 5.0);
    EXPECT_LT(recovery, 5.0 + 0.015 + 3 * kFrame);
    RecordProperty("LostReplyToNextPoseMs", std::to_string(recovery * 1000));
}

TEST_F(SimulatedRobotEndToEndTest, ARobotThatDropsTheLinkIsConnectedAgainAndTheNextPoseReachesIt)
{
    ConnectToFirstRobot();
    const auto& robot = backend.Simulator()->Robot(0);
    EXPECT_EQ(store.GetString(kelo::RobotReconnector::kLastConnectedAddress), robot.Address());
    // The list is closed and not clicked again, so the connection that follows does not come from
    // the picker.
    picker->deviceListPanel->SetActive(false);
    Step(5);
    backend.Simulator()->DropLink(robot.Address());
    Step();
    ASSERT_EQ(kelo::BLEController::Of(world)->ConnectedDevice(), nullptr);
    const double lostAt = world.GetTime().UnscaledTime();
    // These 120 frames are the only limit on the reconnect; the measured time is recorded but not
    // checked.
    for (int i = 0; i < 120 && !picker->Writable(); ++i)
        Step();
    ASSERT_TRUE(picker->Writable());
    EXPECT_EQ(kelo::BLEController::Of(world)->ConnectedDevice()->Address, robot.Address());
    RecordProperty("DropToWritableMs", std::to_string((world.GetTime().UnscaledTime() - lostAt) * 1000));
    EXPECT_FALSE(kelo::BLEController::Of(world)->IsScanning());

    const std::vector<float> pose {60, 90, 90, 90, 90, 90};
    controller->SetPose(pose);
    Step(5);
    const auto poses = Received(DecodedPacket::Kind::Pose);
    ASSERT_FALSE(poses.empty());
    EXPECT_EQ(poses.back()->decoded.Angles[0], 60);
    // Proves that the pose came over the new link and was not left from before the drop.
    EXPECT_GT(poses.back()->time, lostAt);
}

} // namespace

/*
 * Runs the reconnector on the BlueZ central, from an address in the settings to a writable link,
 * and again after the device drops. Frames run in the world while messages cross the bus, so
 * progress is awaited as a condition with StepUntil and not as a fixed number of frames. What the
 * backend asked for is read back from the fake's call log.
 */
#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/RobotReconnector.h"
#include "tests/Engine/Bluetooth/FakeBluezFixture.h"
#include "tests/Support/TempDir.h"

namespace {

// The reconnector on the real BlueZ backend, against the fake bluetoothd.
class RobotReconnectorBluezTest : public testing_support::FakeBluezFixture {
protected:
    void SetUp() override
    {
        StartFake();
        Fake("AddDevice", kRobot, std::string("KELO:ONE"), std::int16_t {-60}, true);
        StartCentral();
        installation = engine::Bluetooth::Install(world, *central);
        // Stored before the components exist, so the reconnector has an address to look for from
        // its first frame.
        store.SetString(kelo::RobotReconnector::kLastConnectedAddress, kRobot);
        engine::GameObject& object = world.CreateObject("BLE");
        link = &object.AddComponent<kelo::BLEController>();
        object.AddComponent<kelo::RobotReconnector>();
    }
    // Shuts the world down while the central, the settings and the installation still exist;
    // members are destroyed only after TearDown.
    void TearDown() override { world.Shutdown(); }

    // Frames of 1/60 s until `done`, the bus given a moment between them; at most 5 s.
    bool StepUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            runner.RunFrames(1, 1.0 / 60);
            return done();
        });
    }
    // The robot advertises once the scan runs (BlueZ reports what discovery sees).
    bool AdvertiseWhenScanned(int discoveries)
    {
        // Counts scans over the whole test, so the second round passes 2: the first StartDiscovery
        // is still in the log.
        if (!StepUntil([&] {
                const auto calls = FakeCalls();
                return std::count(calls.begin(), calls.end(), "StartDiscovery") >= discoveries;
            }))
            return false;
        // Gives -51 in round one and -52 in round two, both different from the -60 the device was
        // added with, so each call changes the value.
        Fake("SetRssi", kRobot, std::int16_t {static_cast<std::int16_t>(-50 - discoveries)});
        return StepUntil([&] { return link->Writable(); });
    }
    int FakeCount(const std::string& call)
    {
        const auto calls = FakeCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    engine::World world;
    engine::FrameRunner runner {world};
    engine::Bluetooth::Installation installation;
    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    kelo::BLEController* link = nullptr;
};

TEST_F(RobotReconnectorBluezTest, ConnectsAtStartAndAgainAfterTheRobotDropsTheLink)
{
    ASSERT_TRUE(AdvertiseWhenScanned(1));
    EXPECT_EQ(FakeCount("Connect " + kRobot), 1);

    Fake("DropDevice", kRobot);
    // Waits until the link has noticed the drop, so the Writable awaited next belongs to the
    // second connection.
    ASSERT_TRUE(StepUntil([&] { return link->ConnectedDevice() == nullptr; }));
    ASSERT_TRUE(AdvertiseWhenScanned(2));
    EXPECT_EQ(FakeCount("Connect " + kRobot), 2);
    EXPECT_EQ(link->ConnectedDevice()->Address, kRobot);
    // Discovery ends before each connection.
    EXPECT_EQ(FakeCount("StopDiscovery"), 2);

    link->SendByte(kUart, kRx, engine::ByteArray(14, 0x42));
    EXPECT_TRUE(StepUntil([&] { return link->Writable(); }));
    EXPECT_TRUE(FakeCalled("WriteValue 6e400002 42 42 42 42 42 42 42 42 42 42 42 42 42 42 type=request"));
}

} // namespace

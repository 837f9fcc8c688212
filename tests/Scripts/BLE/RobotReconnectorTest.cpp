/*
 * Fires adapter, scan and link events at the reconnector and reads the recorded central calls to
 * see when it scans, connects or holds back. A successful round is a scan, a match on the stored
 * address, StopScan, Connect and a writable link; fruitless rounds are separated by growing
 * pauses. Whether it acts at all depends on the settings store, which the tests change between
 * events, and on what the user did last.
 */
#include "Scripts/BLE/RobotReconnector.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "tests/Scripts/BLE/BLELinkFixture.h"
#include "tests/Support/TempDir.h"

#include <algorithm>
#include <functional>

namespace {

using kelo::RobotReconnector;

class RobotReconnectorTest : public testing_support::BLELinkFixture {
public:
    void SetUp() override
    {
        // Must run first: it creates link, whose object receives the reconnector.
        BLELinkFixture::SetUp();
        reconnector = &link->GetGameObject().AddComponent<RobotReconnector>();
        // Stored as the picker does, but in lower case: addresses match whatever their case.
        store.SetString(RobotReconnector::kLastConnectedAddress, "aa:bb:cc:00:00:01");
        Step();
    }

    // Compares only the start of each call, because the central appends arguments: "Connect "
    // counts connections to whatever address.
    int Calls(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(central.calls.begin(), central.calls.end(),
            [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
    // Connected to the robot, then the link is lost.
    void ConnectAndLose()
    {
        Connect();
        central.FireLinkDown(kRobot);
        Step();
    }

    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    // Declared after store, so it is destroyed before the store it was made from.
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    RobotReconnector* reconnector = nullptr;
};

TEST_F(RobotReconnectorTest, PausesDoubleFromOneSecondUpToThirty)
{
    const double expected[] = {1, 2, 4, 8, 16, 30, 30, 30};
    // The argument is the number of failed attempts: 0 gives 1 s, 4 gives 16 s, and 5 would double
    // to 32 s but is held at 30.
    for (int failed = 0; failed < 8; ++failed)
        EXPECT_EQ(RobotReconnector::PauseAfter(failed), expected[failed]) << failed;
    // A count far past the limit must still give 30, however the doubling is computed.
    EXPECT_EQ(RobotReconnector::PauseAfter(1000), 30);
}

TEST_F(RobotReconnectorTest, AtStartItScansAndConnectsWhenTheStoredRobotAdvertises)
{
    BringUp();
    Step();
    EXPECT_TRUE(reconnector->IsReconnecting());
    ASSERT_EQ(Calls("Scan "), 1);
    // The address decides, not the signal: this robot is ignored although its -40 is stronger than
    // the -70 of the stored one below.
    central.FireDevice("AA:BB:CC:00:00:02", "KELO:OTHER");
    central.FireAdvertising("AA:BB:CC:00:00:02", "KELO:OTHER", -40);
    Step();
    EXPECT_EQ(Calls("Connect "), 0);

    central.FireAdvertising(kRobot, "KELO:ONE", -70);
    Step();
    // Its own scan ends before the connection is asked for.
    ASSERT_EQ(Calls("Connect "), 1);
    EXPECT_EQ(central.calls.back(), std::string("Connect ") + kRobot);
    EXPECT_EQ(central.calls[central.calls.size() - 2], "StopScan");
    // Asking for the connection does not end the attempt; it counts as reconnecting until the link
    // is up.
    EXPECT_TRUE(reconnector->IsReconnecting());
    central.FireConnected(kRobot);
    central.FireCharacteristic(kRobot, kUart, kRx);
    Step();
    EXPECT_FALSE(reconnector->IsReconnecting());
    EXPECT_EQ(link->ConnectedDevice()->Address, kRobot);
    EXPECT_TRUE(link->Writable());
}

TEST_F(RobotReconnectorTest, AttemptsThatFindNothingArePausedLongerEachTime)
{
    BringUp();
    ASSERT_EQ(Calls("Scan "), 1);
    // The first scan began in BringUp, so the time now is the start of the first gap.
    std::vector<double> scans {world.GetTime().UnscaledTime()};
    // The seven gaps checked below add up to 126 s; at 60 frames a second this loop covers 200 s.
    for (int frame = 0; frame < 200 * 60; ++frame) {
        const int before = Calls("Scan ");
        Step();
        if (Calls("Scan ") > before)
            scans.push_back(world.GetTime().UnscaledTime());
    }
    // Each attempt listens for 5 s, then pauses 1, 2, 4 ... 30 s.
    const double gaps[] = {6, 7, 9, 13, 21, 35, 35};
    // Seven gaps need eight scan times.
    ASSERT_GE(scans.size(), std::size(gaps) + 1);
    // Two frames of tolerance, since a scan can start only on a frame.
    for (std::size_t i = 0; i < std::size(gaps); ++i)
        EXPECT_NEAR(scans[i + 1] - scans[i], gaps[i], 2 * kFrame) << "after attempt " << i + 1;
    // The last scan may still be running when the loop ends, hence one less than the number of
    // scans.
    EXPECT_GE(Calls("StopScan"), static_cast<int>(scans.size()) - 1) << "every fruitless attempt ends its own scan";
}

TEST_F(RobotReconnectorTest, ALossBringsItBackUnlessTheUserEndedItOrTurnedItOff)
{
    struct Case {
        const char* name;
        std::function<void(RobotReconnectorTest&)> before; // what happens before the loss
        bool reconnects;
    };
    const Case cases[] = {
        {"lost on its own", [](RobotReconnectorTest&) {}, true},
        {"the user tapped Disconnect",
            [](RobotReconnectorTest& t) {
                // Said before the disconnect, so the reconnector can tell the coming loss from one
                // nobody asked for.
                t.reconnector->UserDisconnecting();
                t.link->DisconnectToDevice();
            },
            false},
        {"the setting is off",
            [](RobotReconnectorTest& t) { t.store.SetInt(RobotReconnector::kReconnectToLastRobot, 0); }, false},
        {"no address stored",
            [](RobotReconnectorTest& t) { t.store.DeleteKey(RobotReconnector::kLastConnectedAddress); }, false},
    };
    store.SetInt(RobotReconnector::kReconnectToLastRobot, 0); // nothing at start
    BringUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt(RobotReconnector::kReconnectToLastRobot, 1);
        store.SetString(RobotReconnector::kLastConnectedAddress, kRobot);
        Connect();
        // Drops what earlier cases and Connect recorded, so the counts below cover this loss
        // alone.
        central.calls.clear();
        c.before(*this);
        central.FireLinkDown(kRobot);
        Step(2);
        EXPECT_EQ(reconnector->IsReconnecting(), c.reconnects);
        EXPECT_EQ(Calls("Scan "), c.reconnects ? 1 : 0);
        // Ends a reconnection that is still running, so it does not reach into the next case.
        reconnector->UserChoseRobot();
    }
}

TEST_F(RobotReconnectorTest, ChoosingARobotOrTurningTheSettingOffEndsIt)
{
    BringUp();
    Step();
    ASSERT_TRUE(reconnector->IsReconnecting());
    reconnector->UserChoseRobot();
    Step();
    EXPECT_FALSE(reconnector->IsReconnecting());
    EXPECT_EQ(central.calls.back(), "StopScan");
    central.FireAdvertising(kRobot, "KELO:ONE", -50);
    // Ten seconds at 60 frames a second, longer than the 5 s of listening and the first pause of 1
    // s together, so a round still alive would show up as a second scan.
    Step(10 * 60);
    EXPECT_EQ(Calls("Connect "), 0);
    EXPECT_EQ(Calls("Scan "), 1);

    ConnectAndLose();
    ASSERT_TRUE(reconnector->IsReconnecting());
    store.SetInt(RobotReconnector::kReconnectToLastRobot, 0);
    Step();
    EXPECT_FALSE(reconnector->IsReconnecting());
}

TEST_F(RobotReconnectorTest, ItListensToTheScanThatRunsInsteadOfStartingASecond)
{
    // Off during BringUp, so no reconnection starts before the link has been lost.
    store.SetInt(RobotReconnector::kReconnectToLastRobot, 0);
    BringUp();
    store.SetInt(RobotReconnector::kReconnectToLastRobot, 1);
    ConnectAndLose();
    // Ends the reconnector's scan and starts another through the link, so the scan now running is
    // not the reconnector's own.
    link->StopScan();
    link->StartScan(); // a picker's list
    central.calls.clear();
    Step(3);
    EXPECT_TRUE(reconnector->IsReconnecting());
    central.FireAdvertising(kRobot, "KELO:ONE", -50);
    Step();
    // Comparing the whole list also proves that neither a Scan nor a StopScan was sent.
    EXPECT_EQ(central.calls, std::vector<std::string> {std::string("Connect ") + kRobot});
    EXPECT_TRUE(link->IsScanning()) << "the picker's scan is the picker's to stop";
}

TEST_F(RobotReconnectorTest, WithBluetoothOffItWaitsAndStartsAfreshWhenItIsBack)
{
    store.SetInt(RobotReconnector::kReconnectToLastRobot, 0);
    BringUp();
    store.SetInt(RobotReconnector::kReconnectToLastRobot, 1);
    ConnectAndLose();
    ASSERT_EQ(Calls("Scan "), 1);
    central.adapter.enabled = false;
    // A minute at 60 frames a second outlasts even the longest pause of 30 s, so a pause running
    // out with the adapter off starts no scan.
    Step(60 * 60);
    EXPECT_FALSE(reconnector->IsReconnecting());
    EXPECT_EQ(Calls("Scan "), 1);
    central.adapter.enabled = true;
    Step(2);
    EXPECT_TRUE(reconnector->IsReconnecting());
    // One scan from before and one new. It comes within two frames, so no leftover pause is waited
    // out.
    EXPECT_EQ(Calls("Scan "), 2);
}

} // namespace

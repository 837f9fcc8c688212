/*
 * Drives the link through a scripted central and checks its flags, its events, its log lines and
 * the calls it makes on the library. The central answers nothing by itself: a test fires a report,
 * then steps a frame, and looks at the link afterwards. SetUp subscribes counters to the link's
 * events, so a test can tell a change of state from the event that announces it. Much of the work
 * is on awkward orders: the adapter switched off mid-session, answers that arrive after their
 * connection is gone, and links that are destroyed or replaced.
 */
#include "Scripts/UI/BLEUIController.h"
#include "tests/Scripts/BLE/BLELinkFixture.h"

#include <functional>

namespace {

using kelo::BLEController;
constexpr auto kRobot = testing_support::BLELinkFixture::kRobot;
constexpr auto kUart = testing_support::BLELinkFixture::kUart;
constexpr auto kRx = testing_support::BLELinkFixture::kRx;

class BLEControllerTest : public testing_support::BLELinkFixture {
public:
    void SetUp() override
    {
        BLELinkFixture::SetUp();
        // The link exists only once the base SetUp has run, so the subscriptions come after it.
        // They are kept in members to last for the whole test.
        statusEvents = link->OnBTStatusChanged().Subscribe([this](bool on) { status.push_back(on); });
        connectedEvents = link->OnConnected().Subscribe([this] { ++connected; });
        writtenEvents = link->OnWritten().Subscribe([this] { ++written; });
        disconnectedEvents = link->OnDisconnected().Subscribe([this] { ++disconnected; });
    }
    // Counts the recorded calls that begin with the prefix; rfind from position 0 matches at the
    // start and nowhere else. A short prefix takes in longer calls: "Disconnect" would count
    // "DisconnectAll" as well.
    int Calls(const std::string& prefix) const
    {
        int count = 0;
        for (const auto& call : central.calls)
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<bool> status;
    int connected = 0;
    int written = 0;
    int disconnected = 0;
    engine::Connection statusEvents, connectedEvents, writtenEvents, disconnectedEvents;
};

// One action and the three flags expected after the frame that follows it. Steps build on each
// other, so a row makes sense only after the rows above it.
struct LinkStep {
    const char* what;
    std::function<void(BLEControllerTest&)> act;
    bool btEnabled;
    bool writable;
    bool device;
};

// The three flags move independently. A link down clears all of them, yet the reconnect after it
// restores device and writable while IsBTEnabled stays false, because no new initialisation took
// place.
TEST_F(BLEControllerTest, FollowsTheStateMachineThroughAWholeSession)
{
    const std::vector<LinkStep> steps {
        {"adapter seen enabled", [](auto& t) { t.central.adapter.enabled = true; }, false, false, false},
        {"initialised", [](auto& t) { t.central.FireInitialized(); }, true, false, false},
        {"connect, link up",
            [](auto& t) {
                t.link->ConnectToDevice(kelo::DeviceObject(kRobot, "KELO:ONE"));
                t.central.FireConnected(kRobot);
            },
            true, false, true},
        {"characteristic", [](auto& t) { t.central.FireCharacteristic(kRobot, kUart, kRx); }, true, true, true},
        {"write issued", [](auto& t) { t.Send(); }, true, false, true},
        {"further characteristic while the write is in flight",
            [](auto& t) { t.central.FireCharacteristic(kRobot, kUart, "x"); }, true, false, true},
        {"write acknowledged", [](auto& t) { t.central.FireWritten(); }, true, true, true},
        {"characteristic while idle", [](auto& t) { t.central.FireCharacteristic(kRobot, kUart, "y"); }, true, true,
            true},
        {"second write", [](auto& t) { t.Send(); }, true, false, true},
        {"second write acknowledged", [](auto& t) { t.central.FireWritten(); }, true, true, true},
        {"link down", [](auto& t) { t.central.FireLinkDown(kRobot); }, false, false, false},
        {"reconnect without re-initialising",
            [](auto& t) {
                t.link->ConnectToDevice(kelo::DeviceObject(kRobot, "KELO:ONE"));
                t.central.FireConnected(kRobot);
                t.central.FireCharacteristic(kRobot, kUart, kRx);
            },
            false, true, true},
        {"adapter off: device cleared at once, writable left", [](auto& t) { t.central.adapter.enabled = false; },
            false, true, false},
        {"library reports the link down", [](auto& t) { t.central.FireLinkDown(kRobot); }, false, false, false},
    };
    // The trace names the step in a failure message, as all rows share the same three checks.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        Step();
        EXPECT_EQ(link->IsBTEnabled(), step.btEnabled);
        EXPECT_EQ(link->Writable(), step.writable);
        EXPECT_EQ(link->ConnectedDevice() != nullptr, step.device);
    }
    // The adapter gives one true when initialised and one false when switched off. The link down
    // clears IsBTEnabled too, but raises no status event.
    EXPECT_EQ(status, (std::vector<bool> {true, false}));
    // One for each characteristic report: the first, the one during the write, the one while idle,
    // and the one after the reconnect.
    EXPECT_EQ(connected, 4);
    EXPECT_EQ(written, 2);
    // Both link down reports count, including the second, which arrives when the device was
    // already cleared by the adapter going off.
    EXPECT_EQ(disconnected, 2);
    EXPECT_EQ(Calls("Initialize central"), 1);
    EXPECT_EQ(Calls("DisconnectAll"), 1);
    EXPECT_EQ(Calls("Write"), 2);
}

// Until the adapter is on, the link calls nothing, raises nothing and logs nothing. Switching off
// while the initialisation is pending raises false, but switching on again starts no second one;
// true follows when the library answers.
TEST_F(BLEControllerTest, AdapterOffAtLaunchStaysSilentAndOneInitialisationFollowsSwitchingOn)
{
    Step(5);
    EXPECT_TRUE(central.calls.empty());
    EXPECT_TRUE(status.empty());
    EXPECT_TRUE(log.Lines().empty());

    // Off and on again before the library answered: still one initialisation.
    central.adapter.enabled = true;
    Step();
    central.adapter.enabled = false;
    Step();
    central.adapter.enabled = true;
    Step();
    EXPECT_EQ(Calls("Initialize central"), 1);
    EXPECT_EQ(status, (std::vector<bool> {false}));
    central.FireInitialized();
    Step();
    EXPECT_EQ(status, (std::vector<bool> {false, true}));
    EXPECT_TRUE(link->IsBTEnabled());
}

// Going off has two stages. The device and the status event follow the adapter at once, while
// IsBTEnabled and the "BT Disabled" line wait until the library reports that it has shut down.
TEST_F(BLEControllerTest, AdapterOffWhileConnectedClearsTheDeviceAtOnceAndTheFlagOnCompletion)
{
    BringUp();
    Connect();
    // Drops the true raised by BringUp, so that the list holds just what the adapter going off
    // raises.
    status.clear();
    central.adapter.enabled = false;
    Step();
    EXPECT_EQ(link->ConnectedDevice(), nullptr);
    EXPECT_EQ(status, (std::vector<bool> {false}));
    EXPECT_TRUE(link->IsBTEnabled());
    central.FireDeinitialized();
    Step();
    EXPECT_FALSE(link->IsBTEnabled());
    EXPECT_TRUE(log.Contains(BLEController::PollLine("BT Disabled")));
}

// The error leaves bleInitializing set, and that flag keeps the link from starting another
// initialisation. Switching the adapter off and on does not clear it, so the count stays at one.
TEST_F(BLEControllerTest, InitialisationErrorIsLoggedAndNeverRetried)
{
    const std::string line = BLEController::PollLine("BLE Error: no bluetoothd");
    log.ExpectError(line);
    central.adapter.enabled = true;
    Step();
    central.FireError("no bluetoothd");
    Step();
    EXPECT_TRUE(log.Contains(line));
    EXPECT_EQ(central.libraryLog, std::vector<std::string> {"BLE Error: no bluetoothd"});
    EXPECT_TRUE(link->bleInitializing);
    central.adapter.enabled = false;
    Step();
    central.adapter.enabled = true;
    Step();
    EXPECT_EQ(Calls("Initialize"), 1);
    EXPECT_FALSE(link->IsBTEnabled());
}

TEST_F(BLEControllerTest, PlatformWithoutAdapterStaysOff)
{
    central.withAdapter = false;
    auto& other = world.CreateObject("Other screen");
    // The old link has to be gone before the new one is added, since a world keeps one link and a
    // later one removes itself. The frame after Destroy lets that happen.
    world.Destroy(link->GetGameObject());
    Step();
    link = &other.AddComponent<BLEController>();
    central.adapter.enabled = true;
    Step(3);
    // The platform has no adapter object at all here, so setting enabled to true makes no
    // difference and the library is not called.
    EXPECT_EQ(link->bluetoothAdapter, nullptr);
    EXPECT_TRUE(central.calls.empty());
}

// The two kinds of report go out as separate events in the order they came, with address, name,
// strength and payload size intact. The link filters nothing by name or service, and a scan makes
// exactly two calls on the library.
TEST_F(BLEControllerTest, ScanPassesEveryReportOnUnchanged)
{
    std::vector<std::string> seen;
    auto devices = link->OnDeviceScanned().Subscribe(
        [&](const std::string& a, const std::string& n) { seen.push_back("device " + a + " " + n); });
    auto adverts = link->OnAdvertisingInfo().Subscribe(
        [&](const std::string& a, const std::string& n, int rssi, const engine::ByteArray& bytes) {
            seen.push_back("adv " + a + " " + n + " " + std::to_string(rssi) + " " + std::to_string(bytes.size()));
        });
    link->StartScan();
    central.FireDevice(kRobot, "KELO:ONE");
    central.FireAdvertising(kRobot, "KELO:ONE", -61);
    Step();
    link->StopScan();
    EXPECT_EQ(central.calls, (std::vector<std::string> {"Scan services=0 rssi=1 clear=1 record=255", "StopScan"}));
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "device " + std::string(kRobot) + " KELO:ONE", "adv " + std::string(kRobot) + " KELO:ONE -61 3"}));
}

TEST_F(BLEControllerTest, EveryCharacteristicReportRaisesConnectedAndTheFirstOfAConnectionReady)
{
    // Ready comes before the first Connected, so a robot is caught up before anyone writes.
    std::vector<std::string> events;
    // Both handlers write to the same list, which makes the order of two different events visible.
    // The array keeps the subscriptions for the length of the test.
    const engine::Connection order[] = {link->OnConnectionReady().Subscribe([&] { events.push_back("ready"); }),
        link->OnConnected().Subscribe([&] { events.push_back("connected"); })};
    BringUp();
    link->ConnectToDevice({kRobot, "KELO:ONE"});
    central.FireConnected(kRobot);
    // Five characteristics of one connection: Connected is raised five times, Ready once, ahead of
    // the first.
    for (int i = 0; i < 5; ++i)
        central.FireCharacteristic(kRobot, kUart, "char-" + std::to_string(i));
    Step();
    EXPECT_EQ(connected, 5);
    EXPECT_EQ(
        events, (std::vector<std::string> {"ready", "connected", "connected", "connected", "connected", "connected"}));
    EXPECT_EQ(link->ConnectedDevice()->Name, "KELO:ONE");
    EXPECT_TRUE(log.Contains(BLEController::OperationLine(
        "BLEController connected char " + std::string(kRobot) + ", " + kUart + ", char-4")));

    // The same robot again, as after a lost link: a new connection, ready once more.
    events.clear();
    central.FireLinkDown(kRobot);
    // The link has to take in the loss before it connects again; what follows then counts as a new
    // connection, though the address is the same.
    Advance();
    link->ConnectToDevice({kRobot, "KELO:ONE"});
    central.FireConnected(kRobot);
    central.FireCharacteristic(kRobot, kUart, kRx);
    central.FireCharacteristic(kRobot, kUart, "x");
    Step();
    EXPECT_EQ(events, (std::vector<std::string> {"ready", "connected", "connected"}));
}

// Send clears writable, and the central's acknowledgement sets it again and raises Written. That
// is how a sender is held to one write at a time.
TEST_F(BLEControllerTest, WriteLogsAndPacesOnItsAcknowledgement)
{
    BringUp();
    Connect();
    Send();
    EXPECT_EQ(central.calls.back(), "Write " + std::string(kRobot) + " " + kUart + " " + kRx + " 14 response");
    central.FireWritten();
    Step();
    EXPECT_TRUE(link->Writable());
    EXPECT_EQ(written, 1);
    EXPECT_EQ(central.libraryLog, std::vector<std::string> {"Write Succeed"});
    EXPECT_TRUE(log.Contains(BLEController::OperationLine("BLEController.SendByte")));
    EXPECT_TRUE(log.Contains(BLEController::OperationLine("WriteThread Written")));
}

// The adapter going off takes the device but leaves writable set, so a sender may still try. The
// call then clears writable and hands nothing to the central, and as no answer can come, writable
// stays false.
TEST_F(BLEControllerTest, SendByteWithoutDeviceOnlyClearsWritable)
{
    BringUp();
    Connect();
    central.adapter.enabled = false;
    Step();
    ASSERT_TRUE(link->Writable());
    Send();
    EXPECT_FALSE(link->Writable());
    EXPECT_EQ(central.OpenWrites(), 0u);
}

// What happens between the write and its failure, and whether the link may be written to
// afterwards.
struct WriteFailureCase {
    const char* name;
    std::function<void(BLEControllerTest&)> before;
    bool writableAfter;
};

class BLEWriteFailureTest : public BLEControllerTest, public ::testing::WithParamInterface<WriteFailureCase> { };

// A failure frees the link just like an acknowledgement, but without raising Written. It does so
// only when the failed write belongs to the current connection; otherwise a new connection would
// seem writable too early.
TEST_P(BLEWriteFailureTest, FailureFreesOnlyTheConnectionItBelongsTo)
{
    const std::string line = BLEController::PollLine("BLE Error: Failed: timed out");
    log.ExpectError(line);
    BringUp();
    Connect();
    Send();
    GetParam().before(*this);
    central.FireWriteFailed("Failed: timed out");
    Step();
    EXPECT_EQ(link->Writable(), GetParam().writableAfter);
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(log.Contains(line));
}

INSTANTIATE_TEST_SUITE_P(Cases, BLEWriteFailureTest,
    ::testing::Values(WriteFailureCase {"CurrentConnection", [](auto&) {}, true},
        WriteFailureCase {"AfterTheLinkWentDown", [](auto& t) { t.central.FireLinkDown(kRobot); }, false},
        WriteFailureCase {"AfterAReconnect",
            [](auto& t) {
                t.central.FireLinkDown(kRobot);
                t.Advance();
                // Stops short of a characteristic report, so the new connection has not become
                // writable by itself. If writable were true at the end, the old write's failure
                // would have set it.
                t.link->ConnectToDevice(kelo::DeviceObject(kRobot, "KELO:ONE"));
                t.central.FireConnected(kRobot);
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two ways in which the central can answer a write; both must be ignored when the write is
// from an earlier connection.
struct LateAnswerCase {
    const char* name;
    std::function<void(testing_support::ScriptedCentral&)> answer;
};

class BLELateAnswerTest : public BLEControllerTest, public ::testing::WithParamInterface<LateAnswerCase> { };

// One write in flight: the answer of a write from before a reconnect must not free the link
// while the new connection's write is still on its way.
TEST_P(BLELateAnswerTest, AnswerOfAConnectionThatIsGoneLeavesTheNewWriteInFlight)
{
    log.ExpectError(BLEController::PollLine("BLE Error: Failed: Not connected"));
    BringUp();
    Connect();
    Send();
    central.FireLinkDown(kRobot);
    Step();
    Connect();
    ASSERT_TRUE(link->Writable());
    Send();
    // Two writes are open at this point and the central answers the older one. One remains open,
    // and the link stays blocked until that one is answered too.
    GetParam().answer(central);
    Step();
    EXPECT_FALSE(link->Writable());
    EXPECT_EQ(written, 0);
    EXPECT_EQ(central.OpenWrites(), 1u);
    central.FireWritten();
    Step();
    EXPECT_TRUE(link->Writable());
    EXPECT_EQ(written, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BLELateAnswerTest,
    ::testing::Values(LateAnswerCase {"Written", [](auto& central) { central.FireWritten(); }},
        LateAnswerCase {"Failed", [](auto& central) { central.FireWriteFailed("Failed: Not connected"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking for a disconnect changes no state by itself. ConnectedDevice stays set until the link
// down report arrives, so code that needs the robot gone must wait for that and not for the call
// to return.
TEST_F(BLEControllerTest, DisconnectLogsAndLeavesTheStateToTheLinkDownReport)
{
    // Without a device the request ends in a log line and does not reach the library.
    link->DisconnectToDevice();
    EXPECT_TRUE(log.Contains(BLEController::OperationLine("BLEController DisconnectToDevice Selected Device is null")));
    EXPECT_TRUE(central.calls.empty());

    BringUp();
    Connect();
    link->DisconnectToDevice();
    EXPECT_EQ(central.calls.back(), "Disconnect " + std::string(kRobot));
    EXPECT_NE(link->ConnectedDevice(), nullptr);
    // The loss of the link is reported before the disconnect request is confirmed, and the last
    // two expected log lines follow that order.
    central.FireLinkDown(kRobot);
    central.FireDisconnectDone(kRobot);
    Step();
    EXPECT_EQ(link->ConnectedDevice(), nullptr);
    const auto lines = log.Lines();
    const std::string address(kRobot);
    const std::vector<std::string> expected {BLEController::OperationLine("BLEController DisconnectToDevice"),
        BLEController::OperationLine("BLEController DisconnectToDevice Disconnecting : " + address),
        BLEController::OperationLine("BLEController disconnected : " + address),
        BLEController::OperationLine("BLEController DisconnectToDevice disconnected : " + address)};
    // Compares just the last four lines, since bringing up and connecting have logged others
    // before them.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), expected);
}

// The two line forms differ in the leading space of OperationLine. The texts are compared letter
// for letter, so any change to the wording in the link has to be made here as well.
TEST_F(BLEControllerTest, BannerLinesHaveExactlyFortyTwoHashes)
{
    EXPECT_EQ(BLEController::PollLine("BT Eanbled"), std::string(42, '#') + " BT Eanbled");
    EXPECT_EQ(BLEController::OperationLine("x"), " " + std::string(42, '#') + " x");
    BringUp();
    const auto lines = log.Lines();
    EXPECT_EQ(lines,
        (std::vector<std::string> {BLEController::PollLine("BT Eanbled"), BLEController::PollLine("BLE INITIALIZE"),
            BLEController::PollLine("BLE INITIALIZED")}));
}

// The link outlives the change of screen, and the one the new screen creates gives way to it. The
// survivor keeps its state: no second initialisation and no further status event.
TEST_F(BLEControllerTest, OneLinkSurvivesScreensAndALaterOneRemovesItself)
{
    world.Screens().Register(
        "Next", [](engine::World& w) { w.CreateObject("Second BLE").AddComponent<BLEController>(); });
    BringUp();
    ASSERT_TRUE(world.LoadScreen("Next"));
    // Gives the later link the frames it needs to remove itself before the links are counted.
    Step(2);
    EXPECT_EQ(world.FindComponents<BLEController>().size(), 1u);
    EXPECT_EQ(world.FindComponents<BLEController>().front(), link);
    EXPECT_EQ(BLEController::Of(world), link);
    EXPECT_TRUE(link->IsBTEnabled());
    EXPECT_EQ(status, (std::vector<bool> {true}));
    EXPECT_EQ(Calls("Initialize"), 1);
}

// Of must not go on returning a link that was destroyed. Once the slot is empty, the next link
// takes it as soon as it is added, without a frame in between.
TEST_F(BLEControllerTest, ADestroyedLinkLeavesTheWorldsSlotToTheNextOne)
{
    world.Destroy(link->GetGameObject());
    Step();
    EXPECT_EQ(BLEController::Of(world), nullptr);
    BLEController& next = world.CreateObject("Next BLE").AddComponent<BLEController>();
    EXPECT_EQ(BLEController::Of(world), &next);
}

// The connection is still under way when the link goes, so the central's reports come for an
// object that no longer exists. Only the test's own counter is read afterwards, because link no
// longer points to a live component.
TEST_F(BLEControllerTest, ReportsForADestroyedLinkAreDropped)
{
    BringUp();
    link->ConnectToDevice({kRobot, "KELO:ONE"});
    world.Destroy(link->GetGameObject());
    Step();
    central.FireConnected(kRobot);
    central.FireCharacteristic(kRobot, kUart, kRx);
    Step();
    EXPECT_EQ(connected, 0);
}

} // namespace

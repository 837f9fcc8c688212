/*
 * Runs the BlueZ-backed central against a fake BlueZ service on D-Bus and checks what the app is
 * told about power, scanning, connecting, writing and losing a link. A test steers the service
 * through Fake, pumps until the central has delivered, and then compares two records: reports, the
 * lines written by the callbacks, and FakeCalled, the calls that reached the service. Reports pile
 * up during a test, so a later step clears them or counts exact lines. Settle comes before checks
 * that something did not happen or happened just once, so that a stray report has time to arrive.
 */
#include "tests/Engine/Bluetooth/FakeBluezFixture.h"

namespace {

using BluezCentralTest = testing_support::FakeBluezFixture;

TEST_F(BluezCentralTest, FollowsTheAdapterPoweredStateAndReportsInitialised)
{
    StartFake(false);
    StartCentral();
    // Presence and power are separate: an adapter that is switched off is still there, and
    // initialisation succeeds with it.
    EXPECT_TRUE(central->HasAdapter());
    EXPECT_FALSE(central->Adapter()->IsEnabled());
    Initialize();
    ASSERT_TRUE(PumpUntilReport("initialized"));

    Fake("SetPowered", true);
    EXPECT_TRUE(PumpUntil([&] { return central->Adapter()->IsEnabled(); }));
    Fake("SetPowered", false);
    EXPECT_TRUE(PumpUntil([&] { return !central->Adapter()->IsEnabled(); }));
}

TEST_F(BluezCentralTest, WithoutBluetoothdInitialiseFailsAndALaterStartIsNoticed)
{
    // No fake is running yet, so nobody owns the BlueZ name on the bus and the call fails with
    // ServiceUnknown.
    StartCentral();
    EXPECT_FALSE(central->HasAdapter());
    Initialize();
    ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }));
    // rfind with position 0 matches only at the start of the string, so this is a prefix test; the
    // rest of the message is left open.
    EXPECT_EQ(reports.front().rfind("error org.freedesktop.DBus.Error.ServiceUnknown", 0), 0u) << reports.front();

    StartFake();
    EXPECT_TRUE(PumpUntil([&] { return central->Adapter()->IsEnabled(); }));
    EXPECT_EQ(Count("initialized"), 0); // the failed initialisation is not retried behind the app's back
}

TEST_F(BluezCentralTest, WithoutABusInitialiseFailsWithTheReason)
{
    // Has to come before StartCentral, because the address is read when the bus connection is
    // opened.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kelo-test-bus", 1);
    StartCentral();
    EXPECT_FALSE(central->HasAdapter());
    EXPECT_FALSE(central->Adapter()->IsEnabled());
    Initialize();
    ASSERT_TRUE(PumpUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports.front().rfind("error ", 0), 0u);
    // A bare prefix would mean that the reason was lost on the way to the app.
    EXPECT_NE(reports.front(), "error ");
}

TEST_F(BluezCentralTest, ScanReportsDevicesOncePerNameAndEveryAdvertisement)
{
    StartFake();
    // Known from an earlier run: in the tree, without being seen by this scan.
    Fake("AddDevice", std::string("C0:DE:00:00:00:09"), std::string("KELO:OLD"), std::int16_t {-90}, false);
    StartCentral();
    StartScan();
    ASSERT_TRUE(PumpUntil([&] { return FakeCalled("StartDiscovery"); }));
    // DuplicateData asks for repeated advertisements too, and the RSSI threshold of -127 keeps
    // weak devices from being filtered out.
    EXPECT_TRUE(FakeCalled("SetDiscoveryFilter DuplicateData=true RSSI=-127 Transport=le"));

    Fake("AddDevice", kRobot, std::string("KELO:ONE"), std::int16_t {-60}, true);
    ASSERT_TRUE(PumpUntilReport("adv " + kRobot + " -60"));
    Fake("SetRssi", kRobot, std::int16_t {-55});
    ASSERT_TRUE(PumpUntilReport("adv " + kRobot + " -55"));
    EXPECT_EQ(Count("device " + kRobot + " KELO:ONE"), 1);
    EXPECT_EQ(Count("device C0:DE:00:00:00:09 KELO:OLD"), 0);

    // A fresh signal strength is what shows that the old device is in range now, so its device
    // line comes only at this point.
    Fake("SetRssi", std::string("C0:DE:00:00:00:09"), std::int16_t {-88});
    ASSERT_TRUE(PumpUntilReport("adv C0:DE:00:00:00:09 -88"));
    EXPECT_EQ(Count("device C0:DE:00:00:00:09 KELO:OLD"), 1);

    // A changed name earns a second device line for the same address.
    Fake("SetName", kRobot, std::string("KELO:TWO"));
    ASSERT_TRUE(PumpUntilReport("device " + kRobot + " KELO:TWO"));

    // Strength no longer known: reported as 127, never as a strong 0.
    Fake("LoseRssi", kRobot);
    // The data changes while no strength is known, and that alone must still count as an
    // advertisement.
    Fake("SetData", kRobot, std::vector<std::uint8_t> {1, 2});
    ASSERT_TRUE(PumpUntilReport("adv " + kRobot + " 127 255 255 1 2"));
    Fake("AddDevice", std::string("C0:DE:00:00:00:02"), std::string("KELO:QUIET"), std::int16_t {127}, true);
    ASSERT_TRUE(PumpUntilReport("adv C0:DE:00:00:00:02 127"));

    central->StopScan();
    ASSERT_TRUE(PumpUntil([&] { return FakeCalled("StopDiscovery"); }));
    // Taken after StopDiscovery has reached the fake, so anything added later would be a report
    // from a scan that has ended.
    const auto before = reports.size();
    Fake("SetRssi", kRobot, std::int16_t {-40});
    Settle();
    EXPECT_EQ(reports.size(), before);
}

TEST_F(BluezCentralTest, ScanOnAnUnpoweredAdapterReportsNotReady)
{
    StartFake(false);
    StartCentral();
    Initialize();
    StartScan();
    EXPECT_TRUE(PumpUntilReport("error org.bluez.Error.NotReady: Resource Not Ready"));
}

// Each parameter is a flag that changes how the fake goes through a connection; the app must see
// the same reports whichever one is set.
class BluezConnectTest : public testing_support::FakeBluezFixture,
                         public ::testing::WithParamInterface<const char*> { };

TEST_P(BluezConnectTest, ReportsUpThenEachCharacteristicOnceItsObjectIsThere)
{
    StartFake();
    // Set before connecting, since it changes how the connection itself unfolds.
    Fake("SetFlag", std::string(GetParam()), true);
    ConnectRobot();
    Settle();
    const std::vector<std::string> expected {
        "connected " + kRobot, "char 6e400001 6e400002", "char 6e400001 6e400003", "char 0000180f 00002a19"};
    // The link must be reported first. The characteristics may follow in any order, as only their
    // counts are checked; four lines with each expected one present once leave no room for extras.
    EXPECT_EQ(reports.front(), expected.front());
    EXPECT_EQ(reports.size(), 4u);
    for (const auto& line : expected)
        EXPECT_EQ(Count(line), 1) << line;
}

INSTANTIATE_TEST_SUITE_P(Orders, BluezConnectTest,
    ::testing::Values("exported-before-resolved", "resolve-before-export", "connect-fails-once"), [](const auto& info) {
        // Test names may not contain dashes, so "connect-fails-once" becomes "connectfailsonce".
        std::string name = info.param;
        std::erase(name, '-');
        return name;
    });

TEST_F(BluezCentralTest, WritesWithResponseAndReportsTheAcknowledgement)
{
    StartFake();
    ConnectRobot();
    Write({0x53, 0x01, 0x03});
    ASSERT_TRUE(PumpUntilReport("written 6e400002"));
    EXPECT_TRUE(FakeCalled("WriteValue 6e400002 53 01 03 type=request"));
}

TEST_F(BluezCentralTest, OverlappingWriteFailsWithInProgressAndTheFirstStillCompletes)
{
    StartFake();
    // The fake leaves writes unanswered until ReleaseWrites, which keeps the first one pending
    // while the second is made.
    Fake("SetFlag", std::string("hold-writes"), true);
    ConnectRobot();
    Write({0x01});
    Write({0x02});
    ASSERT_TRUE(PumpUntilReport("failed org.bluez.Error.InProgress: In Progress"));
    EXPECT_EQ(Count("written 6e400002"), 0);
    Fake("ReleaseWrites");
    EXPECT_TRUE(PumpUntilReport("written 6e400002"));
}

TEST_F(BluezCentralTest, LinkLostMidWriteFailsTheWriteAndReportsDisconnected)
{
    StartFake();
    Fake("SetFlag", std::string("hold-writes"), true);
    ConnectRobot();
    Write({0x01});
    // Gives the write time to reach the fake, so that the link drops in the middle of it.
    Settle();
    Fake("DropDevice", kRobot);
    ASSERT_TRUE(PumpUntilReport("disconnected " + kRobot));
    ASSERT_TRUE(PumpUntilReport("failed org.bluez.Error.Failed: Operation failed with ATT error: 0x0e"));
    reports.clear();
    Write({0x02});
    EXPECT_TRUE(PumpUntilReport("failed org.bluez.Error.Failed: Not connected"));
}

TEST_F(BluezCentralTest, AWriteWithoutReplyFailsAtTheTimeoutAndTheNextWriteWaitsForBluezToBeFree)
{
    using std::chrono::milliseconds;
    using Clock = std::chrono::steady_clock;
    // Short enough to wait out in a test, and handed to the connection below.
    constexpr milliseconds kTimeout {400};
    StartFake();
    Fake("SetFlag", std::string("hold-writes"), true);
    ConnectRobot({kTimeout});
    // Ends by the timeout, measured from the write, give or take a pump; not before `earliest`.
    const auto failsByTheTimeout = [&](const std::string& line, milliseconds earliest) {
        // The clock starts just after the write was made, so a measured time can fall slightly
        // short of the real one. The upper bound is 400 + 500 = 900 ms.
        const auto start = Clock::now();
        if (!PumpUntilReport(line)) {
            std::string all;
            for (const auto& r : reports)
                all += r + " | ";
            return ::testing::AssertionFailure() << "no " << line << " in " << all;
        }
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        if (took < earliest || took > kTimeout + milliseconds(500))
            return ::testing::AssertionFailure() << line << " after " << took.count() << " ms";
        return ::testing::AssertionSuccess();
    };

    Write({0x01});
    EXPECT_TRUE(failsByTheTimeout(
        "failed org.freedesktop.DBus.Error.NoReply: Method call timed out", kTimeout - milliseconds(20)));
    // BlueZ still waits for the robot's reply to the first write: the second is refused,
    // tried again while its time lasts, and ends in one failure.
    Write({0x02});
    // A refusal passed straight on would arrive almost at once; at least 200 ms shows that the
    // write was retried. The last refusal may come before the full 400 ms.
    EXPECT_TRUE(failsByTheTimeout("failed org.bluez.Error.InProgress: In Progress", kTimeout / 2));
    const auto calls = FakeCalls();
    EXPECT_GT(std::count(calls.begin(), calls.end(), "WriteValue 6e400002 02 type=request"), 1);

    // The late reply frees BlueZ; the next write goes through, acknowledged once.
    Write({0x03});
    // Waits for an attempt while BlueZ is still busy. The flag is then cleared before the release,
    // so that the retry is answered and not held as well.
    ASSERT_TRUE(PumpUntil([&] { return FakeCalled("WriteValue 6e400002 03 type=request"); }));
    Fake("SetFlag", std::string("hold-writes"), false);
    Fake("ReleaseWrites");
    ASSERT_TRUE(PumpUntilReport("written 6e400002"));
    Settle();
    EXPECT_EQ(Count("written 6e400002"), 1);
    EXPECT_EQ(reports.size(), 7u); // connected, three characteristics, two failures, one success
    std::vector<std::vector<std::uint8_t>> received;
    control->callMethod("Writes").onInterface("test.FakeBluez").storeResultsTo(received);
    // The first write did arrive although the app was told it failed: a timeout does not mean the
    // robot got nothing. The refused second write never arrived.
    EXPECT_EQ(received, (std::vector<std::vector<std::uint8_t>> {{0x01}, {0x03}}));
}

TEST_F(BluezCentralTest, BluetoothdDyingMidWriteFailsTheWriteDropsTheLinkOnceAndItsReturnIsNoticed)
{
    StartFake();
    Fake("SetFlag", std::string("hold-writes"), true);
    ConnectRobot();
    Write({0x01});
    // The write must be at the fake before the fake is destroyed, or this would not be a death in
    // mid-write. Clearing the reports leaves just the consequences to be counted.
    ASSERT_TRUE(PumpUntil([&] { return FakeCalled("WriteValue 6e400002 01 type=request"); }));
    reports.clear();
    fake.reset();
    ASSERT_TRUE(PumpUntilReport("disconnected " + kRobot));
    ASSERT_TRUE(PumpUntil([&] { return reports.size() >= 2; }));
    Settle();
    ASSERT_EQ(reports.size(), 2u);
    // The failed write and the lost link may be reported in either order.
    EXPECT_EQ(reports[0].rfind("failed org.freedesktop.DBus.Error.NoReply", 0) == 0
            || reports[1].rfind("failed org.freedesktop.DBus.Error.NoReply", 0) == 0,
        true)
        << reports[0] << " / " << reports[1];
    EXPECT_FALSE(central->Adapter()->IsEnabled());
    Write({0x02});
    EXPECT_TRUE(PumpUntilReport("failed org.bluez.Error.Failed: Not connected"));

    StartFake();
    // The new fake has to be told of the robot again before it can be connected.
    Fake("AddDevice", kRobot, std::string("KELO:ONE"), std::int16_t {-60}, true);
    ASSERT_TRUE(PumpUntil([&] { return central->Adapter()->IsEnabled(); }));
    reports.clear();
    Connect();
    EXPECT_TRUE(PumpUntilReport("char 6e400001 6e400002")) << ::testing::PrintToString(reports);
}

class BluezDisconnectTest : public testing_support::FakeBluezFixture,
                            public ::testing::WithParamInterface<const char*> { };

TEST_P(BluezDisconnectTest, ReportsLinkDownBeforeTheCompletionInEitherOrder)
{
    StartFake();
    Fake("SetFlag", std::string(GetParam()), true);
    ConnectRobot();
    // Drops the lines from connecting, so that the whole list can be compared below, order
    // included.
    reports.clear();
    central->Disconnect(kRobot, [this](const std::string& a) { reports.push_back("done " + a); });
    ASSERT_TRUE(PumpUntilReport("done " + kRobot));
    Settle();
    EXPECT_EQ(reports, (std::vector<std::string> {"disconnected " + kRobot, "done " + kRobot}));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BluezDisconnectTest, ::testing::Values("reply-first", "disconnect-signal-first"), [](const auto& info) {
        std::string name = info.param;
        std::erase(name, '-');
        return name;
    });

TEST_F(BluezCentralTest, AnyLossOfTheLinkIsReportedOnce)
{
    StartFake();
    ConnectRobot();
    Fake("SetPowered", false);
    ASSERT_TRUE(PumpUntilReport("disconnected " + kRobot));

    Fake("SetPowered", true);
    reports.clear();
    Connect();
    ASSERT_TRUE(PumpUntilReport("connected " + kRobot));
    Fake("RemoveDevice", kRobot);
    ASSERT_TRUE(PumpUntilReport("disconnected " + kRobot));
    Settle();
    // Counted since the clear above, so this is the second loss alone: removing the device must
    // not report both a lost link and a lost object.
    EXPECT_EQ(Count("disconnected " + kRobot), 1);
}

TEST_F(BluezCentralTest, DisconnectAllAlsoEndsRobotConnectionsLeftFromAnEarlierRun)
{
    StartFake();
    Fake("AddDevice", kRobot, std::string("KELO:ONE"), std::int16_t {-60}, false);
    Fake("AddDevice", std::string("C0:DE:00:00:00:0A"), std::string("Headphones"), std::int16_t {-50}, false);
    // Both links exist before the central starts, so it made neither of them. The headphones stand
    // for a device of the user's that has to stay connected.
    Fake("SetConnected", kRobot);
    Fake("SetConnected", std::string("C0:DE:00:00:00:0A"));
    StartCentral();
    central->DisconnectAll();
    ASSERT_TRUE(PumpUntil([&] { return FakeCalled("Disconnect " + kRobot); }));
    Settle();
    EXPECT_FALSE(FakeCalled("Disconnect C0:DE:00:00:00:0A"));
}

TEST_F(BluezCentralTest, ShutdownStopsDiscoveryAndDisconnectsWhatItConnected)
{
    StartFake();
    ConnectRobot();
    StartScan();
    ASSERT_TRUE(PumpUntil([&] { return FakeCalled("StartDiscovery"); }));
    central.reset();
    // The central is gone, so there is nothing left to pump; the loop just asks the fake, for five
    // seconds at most.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!FakeCalled("Disconnect " + kRobot) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(FakeCalled("Disconnect " + kRobot));
    // Not waited for separately, so StopDiscovery must have been recorded by the time the
    // disconnect is seen.
    EXPECT_TRUE(FakeCalled("StopDiscovery"));
}

} // namespace

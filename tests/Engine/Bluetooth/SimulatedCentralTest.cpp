/*
 * Exercises the simulated Bluetooth central without real waiting: time is a plain number that the
 * tests raise, and Pump then delivers whatever has fallen due. Callbacks append text lines to one
 * shared list, so tests can check both what was reported and in which order. Covered are scanning,
 * connecting, writing, injected faults, dropped links, the radio switch and the due time a
 * sleeping loop would wake for. Tests that use a link first connect and clear the list, so that
 * set-up reports don't mix with the ones under test.
 */
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "tests/Support/LogGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ByteArray;
using engine::SimulatedCentral;
using engine::SimulatedRobot;

namespace {

// A simulator on a hand-driven clock that records every report as one line.
class SimulatedCentralTest : public ::testing::Test {
protected:
    // Initialize only queues its report: "initialized" lands in the list at the first Pump, so a
    // test that compares the whole list has to pump and clear first.
    SimulatedCentralTest()
    {
        central.Initialize(
            true, false, [this] { reports.push_back("initialized"); },
            [this](const std::string& error) { reports.push_back("error " + error); });
    }

    // The clock moves before the pump, so everything due up to and including the new time arrives
    // in this one call.
    void Advance(double seconds)
    {
        now += seconds;
        central.Pump();
    }
    std::string Address(std::size_t index) { return central.Robot(index).Address(); }

    void StartScan()
    {
        central.Scan({},
            {[this](const std::string& a, const std::string& n) { reports.push_back("device " + a + " " + n); },
                [this](const std::string& a, const std::string&, int rssi, const ByteArray&) {
                    reports.push_back("adv " + a + " " + std::to_string(rssi));
                }});
    }

    void Connect(std::size_t index)
    {
        central.Connect(Address(index),
            {[this](const std::string& a) { reports.push_back("connected " + a); },
                [this](
                    const std::string&, const std::string&, const std::string& c) { reports.push_back("char " + c); },
                [this](const std::string& a) { reports.push_back("disconnected " + a); }});
    }

    void Write(std::size_t index, ByteArray bytes)
    {
        central.Write(Address(index), engine::kNordicUartService, engine::kNordicUartRx, bytes, true,
            {[this](const std::string&) { reports.push_back("written"); },
                [this](const std::string&, const std::string& error) { reports.push_back("failed " + error); }});
    }

    // A tenth of a second covers both the link coming up and its characteristics, which take 0.03
    // s by default. Clearing afterwards also removes the initialized line.
    void ConnectAndSettle(std::size_t index)
    {
        Connect(index);
        Advance(0.1);
        reports.clear();
    }

    int Count(const std::string& prefix) const
    {
        int count = 0;
        // Matches only at the start of a line, so "adv " plus an address counts advertisements
        // whatever signal strength follows.
        for (const auto& line : reports)
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    testing_support::LogGuard log;
    // Declared before the central, whose clock reads it through this fixture.
    double now = 0;
    SimulatedCentral central {[this] { return now; }, SimulatedCentral::Settings {.robots = 2}};
    std::vector<std::string> reports;
};

TEST_F(SimulatedCentralTest, RobotsKeepTheirNamesAndAddressesFromRunToRun)
{
    SimulatedCentral other {[] { return 0.0; }, SimulatedCentral::Settings {.robots = 2}};
    EXPECT_EQ(central.Robot(0).Name(), "KELO:SIM-1");
    EXPECT_EQ(central.Robot(1).Name(), "KELO:SIM-2");
    EXPECT_NE(Address(0), Address(1));
    EXPECT_EQ(other.Robot(1).Address(), Address(1));
}

TEST_F(SimulatedCentralTest, ScanReportsEachDeviceOnceAndEveryAdvertisement)
{
    // Delivers the queued initialized report before the scan starts.
    Advance(0);
    StartScan();
    // Ten pumps 0.1 s apart match the advertising interval, giving ten advertisements per robot
    // but still a single device report each.
    for (int i = 0; i < 10; ++i)
        Advance(0.1);
    EXPECT_EQ(Count("device " + Address(0) + " KELO:SIM-1"), 1);
    EXPECT_EQ(Count("device " + Address(1) + " KELO:SIM-2"), 1);
    EXPECT_EQ(Count("adv " + Address(0)), 10);

    // A renamed robot is a new address and name pair: one more device report.
    central.Robot(0).Rename("KELO:OTHER");
    Advance(0.1);
    EXPECT_EQ(Count("device " + Address(0) + " KELO:OTHER"), 1);

    central.StopScan();
    reports.clear();
    Advance(1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SimulatedCentralTest, SignalStrengthVariesSlowly)
{
    const SimulatedRobot& robot = central.Robot(0);
    bool changed = false;
    for (double t = 0; t < 20; t += 0.1) {
        // Two readings 0.1 s apart may differ by at most 1, while the flag below makes sure that a
        // constant value doesn't pass.
        EXPECT_LE(std::abs(robot.Rssi(t + 0.1) - robot.Rssi(t)), 1) << t;
        changed |= robot.Rssi(t) != robot.Rssi(0);
        EXPECT_LT(robot.Rssi(t), 0);
    }
    EXPECT_TRUE(changed);
}

TEST_F(SimulatedCentralTest, ConnectReportsUpThenEveryCharacteristic)
{
    Advance(0);
    reports.clear();
    Connect(0);
    // Connecting takes two link delays of 0.015 s: the first brings the connected line alone, the
    // second the four characteristics.
    Advance(0.015);
    EXPECT_EQ(reports, std::vector<std::string> {"connected " + Address(0)});
    Advance(0.015);
    EXPECT_EQ(Count("char "), 4);
    EXPECT_EQ(Count("char " + std::string(engine::kNordicUartRx)), 1);
}

TEST_F(SimulatedCentralTest, WriteIsAcknowledgedAfterTheLinkDelayAndReachesTheRobot)
{
    ConnectAndSettle(0);
    std::vector<std::pair<double, ByteArray>> received;
    auto connection = central.Robot(0).OnPacketReceived().Subscribe(
        [&](double time, const ByteArray& packet) { received.emplace_back(time, packet); });
    central.SetLinkDelay(0.03);
    const double sentAt = now;
    Write(0, {0x53, 0x01, 0x03});
    Advance(0.02);
    EXPECT_EQ(Count("written"), 0);
    Advance(0.02);
    EXPECT_EQ(Count("written"), 1);
    ASSERT_EQ(received.size(), 1u);
    // The robot sees the time at which the packet was due, not the time of the pump: sent at t, it
    // is stamped t + 0.03 although the delivering pump runs at t + 0.04.
    EXPECT_DOUBLE_EQ(received[0].first, sentAt + 0.03);
    EXPECT_EQ(received[0].second, (ByteArray {0x53, 0x01, 0x03}));
}

// One way to make a write fail: inject arms it, waitSeconds is when the failure falls due after
// the write, and report is the start of the expected error text.
struct WriteFaultCase {
    const char* name;
    void (*inject)(SimulatedCentral&);
    double waitSeconds;
    const char* report;
};

class SimulatedWriteFaultTest : public SimulatedCentralTest, public ::testing::WithParamInterface<WriteFaultCase> { };

TEST_P(SimulatedWriteFaultTest, EndsTheWriteWithOneFailure)
{
    ConnectAndSettle(0);
    int received = 0;
    auto connection = central.Robot(0).OnPacketReceived().Subscribe([&](double, const ByteArray&) { ++received; });
    GetParam().inject(central);
    Write(0, {0x42});
    // Brackets the due time, with pumps at 0.9 and then 1.1 times the wait. For the 2 s timeout
    // that is nothing at 1.8 s and one failure at 2.2 s.
    Advance(GetParam().waitSeconds * 0.9);
    EXPECT_EQ(Count("failed"), 0);
    Advance(GetParam().waitSeconds * 0.2);
    EXPECT_EQ(Count(std::string("failed ") + GetParam().report), 1);
    EXPECT_EQ(Count("written"), 0);
    EXPECT_EQ(received, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, SimulatedWriteFaultTest,
    ::testing::Values(WriteFaultCase {"Fail", [](SimulatedCentral& c) { c.Robot(0).FailNextWrite("Failed: boom"); },
                          0.015, "Failed: boom"},
        WriteFaultCase {"NeverAcknowledge",
            [](SimulatedCentral& c) {
                // Sets the timeout that has to end the write, because an ignored write gets no
                // acknowledgement; the value must equal this case's wait.
                c.SetWriteTimeout(2);
                c.Robot(0).IgnoreNextWrite();
            },
            2.0, "Failed: write timed out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedCentralTest, LinkDroppedMidWriteFailsTheWriteAndReportsDisconnected)
{
    ConnectAndSettle(0);
    // Long enough that the write is still under way when the link drops on the line after it.
    central.SetLinkDelay(0.5);
    Write(0, {0x42});
    central.DropLink(Address(0));
    Advance(0.6);
    EXPECT_EQ(reports, (std::vector<std::string> {"disconnected " + Address(0), "failed Failed: Not connected"}));
}

TEST_F(SimulatedCentralTest, DisconnectReportsTheLinkDownBeforeItsCompletion)
{
    ConnectAndSettle(0);
    central.Disconnect(Address(0), [this](const std::string& a) { reports.push_back("done " + a); });
    Advance(0.01);
    EXPECT_EQ(reports, (std::vector<std::string> {"disconnected " + Address(0), "done " + Address(0)}));
    // The link is already down, so this second request ends in the error callback given to
    // Initialize.
    central.Disconnect(Address(0), [this](const std::string& a) { reports.push_back("done " + a); });
    Advance(0.01);
    EXPECT_EQ(reports.back(), "error NotConnected: " + Address(0));
}

TEST_F(SimulatedCentralTest, SwitchingTheRadioOffDropsConnectionsAndTheScan)
{
    ConnectAndSettle(0);
    StartScan();
    central.RadioSwitch().SetEnabled(false);
    Advance(0.01);
    EXPECT_EQ(Count("disconnected " + Address(0)), 1);
    EXPECT_FALSE(central.IsScanning());
    reports.clear();
    // With the radio off the two requests fail by different routes: the write through its own
    // failure callback, the connect through the general error callback.
    Write(0, {0x42});
    Connect(1);
    Advance(0.1);
    EXPECT_EQ(
        reports, (std::vector<std::string> {"failed Failed: Not connected", "error NotReady: the adapter is off"}));
}

} // namespace

TEST_F(SimulatedCentralTest, SaysWhenItNextDeliversSoThatARestingLoopWakesForIt)
{
    ConnectAndSettle(0);
    EXPECT_FALSE(central.NextDue().has_value()) << "connected and not scanning: nothing ahead";
    Write(0, ByteArray(14, 0x42));
    ASSERT_TRUE(central.NextDue().has_value());
    // No link delay was set, so the acknowledgement is due after the default 0.015 s.
    EXPECT_DOUBLE_EQ(*central.NextDue(), now + 0.015);

    // Moves the clock by hand instead of through Advance, which drops Pump's result; here that
    // result tells whether anything was delivered.
    now += 0.01;
    EXPECT_FALSE(central.Pump()) << "nothing due yet";
    EXPECT_TRUE(reports.empty());
    now += 0.005;
    EXPECT_TRUE(central.Pump());
    EXPECT_EQ(reports, std::vector<std::string> {"written"});
    EXPECT_FALSE(central.NextDue().has_value());

    StartScan();
    ASSERT_TRUE(central.NextDue().has_value());
    EXPECT_DOUBLE_EQ(*central.NextDue(), now) << "a scan reports at once, then every advertising interval";
    EXPECT_TRUE(central.Pump());
    // Pumping the immediate report schedules the next one an advertising interval later.
    EXPECT_DOUBLE_EQ(*central.NextDue(), now + 0.1);
}

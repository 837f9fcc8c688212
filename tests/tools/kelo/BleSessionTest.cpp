// kelo send's write loop on the simulated robots, in process, where faults can be injected.
#include "tools/kelo/BleSession.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using kelo::cli::BleSession;

// Runs the write loop inside the test process, on simulated robots, so a test can make a write
// fail or let the link report something extra at a chosen moment. SetUp starts the session and
// connects it to the first robot; a test then arranges its fault, calls WriteInTurn, and compares
// the progress in out, the errors in err and the number of packets the robot received. PrintStats
// is called after the writes it reports on.
class BleSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can rely
        // on a connected session.
        ASSERT_TRUE(session.Start(context));
        ASSERT_TRUE(session.Connect(kRobot, 5, context)) << err.str();
    }
    static kelo::cli::BleOptions SimOptions()
    {
        kelo::cli::BleOptions options;
        options.backend.choice = "sim";
        return options;
    }
    engine::SimulatedCentral& Simulator() { return *session.Backend().Simulator(); }
    std::size_t Received() { return session.Backend().Firmware(0).ReceivedPackets().size(); }

    static constexpr const char* kRobot = "C0:DE:5E:00:00:01";
    // Each packet repeats one byte 14 times. The first byte makes it a pose (0x42) or a speed
    // (0x53), and the second makes the module number 0x42 = 66.
    const std::vector<engine::ByteArray> packets {engine::ByteArray(14, 0x42), engine::ByteArray(14, 0x53)};
    BleSession session {SimOptions()};
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // Declared after the three streams because it is built from them.
    kelo::cli::CommandContext context {in, out, err};
};

TEST_F(BleSessionTest, ACharacteristicReportedLateIsNoAcknowledgement)
{
    // Once the first packet is acknowledged, the robot exports one more characteristic while
    // the second packet is on its way.
    bool exported = false;
    // The callback runs after each acknowledged write; std::exchange lets just the first call
    // export.
    auto late = session.Link().OnWritten().Subscribe([&] {
        if (!std::exchange(exported, true))
            Simulator().ExportLateCharacteristic(
                kRobot, {"0000180f-0000-1000-8000-00805f9b34fb", "00002a19-0000-1000-8000-00805f9b34fb", false});
    });
    EXPECT_TRUE(session.WriteInTurn(packets, context)) << err.str();
    EXPECT_EQ(out.str(), "written 1/2\nwritten 2/2\n");
    EXPECT_EQ(Received(), 2u);
}

TEST_F(BleSessionTest, StopsAtTheFirstWriteThatFails)
{
    Simulator().Robot(0).FailNextWrite("Failed: Not connected");
    EXPECT_FALSE(session.WriteInTurn(packets, context));
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("kelo: write 1/2 failed"), std::string::npos) << err.str();
    // The second packet must not be sent once the first has failed.
    EXPECT_EQ(Received(), 0u);
}

TEST_F(BleSessionTest, StatsAfterAFailedWriteCountItAndListTheRestPending)
{
    Simulator().Robot(0).FailNextWrite("Failed: Not connected");
    const std::vector<engine::ByteArray> three {packets[0], packets[1], engine::ByteArray(14, 0x4D)};
    EXPECT_FALSE(session.WriteInTurn(three, context));
    // Given the same list that was written, so packets never attempted can be listed as pending.
    session.PrintStats(three, out);
    const std::string stats = out.str();
    // The failed write counts as sent but not as answered, so there is no round trip to show. The
    // pose's words are 0x4242 = 16962, and (16962 - 700) / 10 prints as 1626.
    for (const char* line : {"Failed writes: 1\n", "Pending: speed, sound\n", "In flight: none\n",
             "Round trip: no write answered yet\n", "Sent: 1 packet in the last minute, at most 1 a second\n",
             "Reconnects: 0\n", "Last packets:\n  pose module 66: 1626 1626 1626 1626 1626 1626 (failed)\n"})
        EXPECT_NE(stats.find(line), std::string::npos) << line << " is not in:\n" << stats;
}

} // namespace

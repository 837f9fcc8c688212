/*
 * Runs the link against a scripted central and checks what the link's own counters say after
 * writes, failures, lost links and scans. SetUp brings the link up and connects it, so a test
 * starts with a robot that can be written to. A test sends a speed packet, lets the central fire
 * an answer or a link report, and steps a frame so that the link takes it in. The parameterised
 * cases share one body and differ in what happens between the write and that last frame.
 */
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "tests/Scripts/BLE/BLELinkFixture.h"

#include <functional>
#include <string>

namespace {

using kelo::LinkCounters;
using Outcome = LinkCounters::Outcome;
constexpr auto kRobot = testing_support::BLELinkFixture::kRobot;
constexpr auto kUart = testing_support::BLELinkFixture::kUart;
constexpr auto kRx = testing_support::BLELinkFixture::kRx;

// The link counts its own writes as the central answers them, on the frame clock.
class BLEControllerCountersTest : public testing_support::BLELinkFixture {
public:
    void SetUp() override
    {
        BLELinkFixture::SetUp();
        BringUp();
        Connect();
    }
    const LinkCounters& Counters() const { return link->Counters(); }
    void SendSpeed() { link->SendByte(kUart, kRx, kelo::QuarnDeviceController::GetSpeedSettingPacket(1, 4)); }
    // The frame between the two halves lets the link take in the loss before the new connection
    // starts, so the counters see two connections to the same robot one after the other.
    void Reconnect()
    {
        central.FireLinkDown(kRobot);
        Step();
        Connect();
    }
};

// Three frames pass before the answer is fired and a fourth delivers it, so the round trip is 4 *
// kFrame. The time runs to the frame in which the link hears of the answer, not to the moment the
// central fires it.
TEST_F(BLEControllerCountersTest, AnAnsweredWriteIsTimedFromItsStartToTheFrameItsAnswerArrives)
{
    SendSpeed();
    Step(3);
    central.FireWritten();
    Step();
    ASSERT_EQ(Counters().RoundTripCount(), 1u);
    EXPECT_NEAR(*Counters().MedianRoundTrip(), 4 * kFrame, 1e-6);
    ASSERT_EQ(Counters().Recent().size(), 1u);
    EXPECT_EQ(Counters().Recent().back().decoded.Describe(), "speed module 1: 4");
    EXPECT_EQ(Counters().Recent().back().outcome, Outcome::Written);
    EXPECT_EQ(Counters().PacketsPerSecond(world.Frames().Now()).back(), 1);
    EXPECT_EQ(Counters().InFlight(), 0u);
}

// With the link down there is no device to write to, so SendSpeed must leave no trace: neither a
// started write nor a recent packet.
TEST_F(BLEControllerCountersTest, WriteWithoutARobotIsNotCounted)
{
    Reconnect();
    central.FireLinkDown(kRobot);
    Step();
    SendSpeed();
    EXPECT_EQ(Counters().WritesStarted(), 0u);
    EXPECT_TRUE(Counters().Recent().empty());
}

// What a case does after one write was sent, and the totals expected one frame later. A lost write
// counts as failed too, so lost is a part of failed and not an addition to it.
struct FailureCase {
    const char* name;
    std::function<void(BLEControllerCountersTest&)> act;
    int failed;
    int lost;
    int reconnects;
    Outcome outcome;
    std::size_t inFlight = 0;
};

class BLEControllerFailureCountersTest : public BLEControllerCountersTest,
                                         public ::testing::WithParamInterface<FailureCase> { };

// The late answers are the point here: a write already booked as lost must not be booked again
// when its answer turns up, and it must not yield a round trip either.
TEST_P(BLEControllerFailureCountersTest, FailedLostAndLateAnswersAreEachCountedOnce)
{
    log.ExpectError(kelo::BLEController::PollLine("BLE Error: Failed: Not connected"));
    SendSpeed();
    GetParam().act(*this);
    Step();
    EXPECT_EQ(Counters().FailedWrites(), GetParam().failed);
    EXPECT_EQ(Counters().LostWrites(), GetParam().lost);
    EXPECT_EQ(Counters().Reconnects(), GetParam().reconnects);
    EXPECT_EQ(Counters().Recent().back().outcome, GetParam().outcome);
    EXPECT_EQ(Counters().RoundTripCount(), 0u);
    EXPECT_EQ(Counters().InFlight(), GetParam().inFlight);
}

INSTANTIATE_TEST_SUITE_P(Cases, BLEControllerFailureCountersTest,
    ::testing::Values(FailureCase {"WriteFails", [](auto& t) { t.central.FireWriteFailed("Failed: Not connected"); }, 1,
                          0, 0, Outcome::Failed},
        FailureCase {"LinkDownMidWriteThenTheWriteFailsLate",
            [](auto& t) {
                t.central.FireLinkDown(kRobot);
                t.Advance();
                t.central.FireWriteFailed("Failed: Not connected");
            },
            1, 1, 0, Outcome::Lost},
        FailureCase {"RobotBackThenTheLostWriteIsAnswered",
            [](auto& t) {
                t.Reconnect();
                t.central.FireWritten();
            },
            1, 1, 1, Outcome::Lost},
        FailureCase {"RobotBackWritesAgainThenTheLostWriteIsAnswered",
            [](auto& t) {
                // Two writes are now unanswered at the central, the lost one and the new one. The
                // answer belongs to the older, so the new write stays in flight and is the last
                // recent packet.
                t.Reconnect();
                t.SendSpeed();
                t.central.FireWritten();
            },
            1, 1, 1, Outcome::InFlight, 1},
        FailureCase {"AdapterOffMidWrite",
            [](auto& t) {
                t.central.adapter.enabled = false;
                t.Advance();
                t.central.FireWriteFailed("Failed: Not connected");
            },
            1, 1, 0, Outcome::Lost}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BLEControllerCountersTest, ReconnectsAndTheLastScannedStrengthComeFromTheLinksOwnReports)
{
    link->StartScan();
    central.FireAdvertising(kRobot, "KELO:ONE", -61);
    Step();
    const double scannedAt = world.Frames().Now();
    link->StopScan();
    // Ten more frames move the clock on, so the sighting's time checked below can only match the
    // frame of the scan report.
    Step(10);
    // Several characteristics of one connection make one connection, not reconnects.
    central.FireCharacteristic(kRobot, kUart, "another");
    Step();
    EXPECT_EQ(Counters().Reconnects(), 0);
    Reconnect();
    EXPECT_EQ(Counters().Reconnects(), 1);
    EXPECT_EQ(Counters().ConnectedAt(), world.Frames().Now());
    ASSERT_TRUE(Counters().LastSighting(kRobot));
    EXPECT_EQ(Counters().LastSighting(kRobot)->rssi, -61);
    EXPECT_EQ(Counters().LastSighting(kRobot)->at, scannedAt);
}

} // namespace

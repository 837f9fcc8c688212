/*
 * Checks the texts a link report builds from a set of counters. Each test feeds LinkCounters with
 * scans, connections and writes at hand-picked times in seconds, then builds a LinkReport for a
 * chosen "now" and compares its strings exactly. No clock or radio takes part, so the results
 * depend only on those numbers. The robot and the pending kinds are passed to the report
 * separately, not taken from the counters; pending kinds come from a PacketBoard, which the last
 * test covers.
 */
#include "Scripts/BLE/LinkReport.h"

#include "Quarn/Scripts/QuarnDeviceController.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelo {
namespace {

using Kind = DecodedPacket::Kind;

// Returns the first figure with this label. A missing label gives a text naming it instead of an
// empty string, so a renamed figure shows up as a readable mismatch.
std::string Value(const LinkReport& report, const std::string& label)
{
    for (const auto& figure : report.Figures())
        if (figure.label == label)
            return figure.value;
    return "(no " + label + ")";
}

const DeviceObject kRobot {"AA:BB:CC:00:00:01", "KELO:ONE"};

// Each row records events into fresh counters and names the one figure it checks, so rows can't
// affect each other and may be reordered or added freely.
TEST(LinkReportTest, EachFigureSaysWhatTheCountersHold)
{
    const auto speed = QuarnDeviceController::GetSpeedSettingPacket(1, 2);
    const struct {
        const char* label;
        std::function<void(LinkCounters&)> record;
        const DeviceObject* robot;
        std::vector<Kind> pending;
        const char* expected;
    } cases[] = {
        {"Robot", [](LinkCounters&) {}, nullptr, {}, "none connected"},
        {"Robot", [](LinkCounters&) {}, &kRobot, {}, "KELO:ONE (AA:BB:CC:00:00:01)"},
        {"Signal", [](LinkCounters&) {}, nullptr, {}, "no robot"},
        {"Signal", [](LinkCounters&) {}, &kRobot, {}, "not seen in a scan"},
        {"Signal",
            [](LinkCounters& c) {
                // Scanned at 7.6 and connected at 10 is a gap of 2.4 s, which is reported as 2 s.
                c.Scanned(kRobot.Address, -61, 7.6);
                c.ConnectionReady(10, kRobot.Address);
            },
            &kRobot, {}, "-61 dBm as last scanned, 2 s before it connected"},
        {"Signal",
            [](LinkCounters& c) {
                c.ConnectionReady(10, kRobot.Address);
                // A scan after the connection replaces nothing here but turns the wording round:
                // 14 - 10 gives 4 s after.
                c.Scanned(kRobot.Address, -48, 14);
            },
            &kRobot, {}, "-48 dBm as last scanned, 4 s after it connected"},
        {"Signal",
            [](LinkCounters& c) {
                // A gap of 0.2 s would read as 0 s, so the report says "just before" instead.
                c.Scanned(kRobot.Address, -70, 9.8);
                c.ConnectionReady(10, kRobot.Address);
            },
            &kRobot, {}, "-70 dBm as last scanned, just before it connected"},
        {"Signal", [](LinkCounters& c) { c.Scanned("another", -40, 9); }, &kRobot, {}, "not seen in a scan"},
        {"Sent", [](LinkCounters&) {}, nullptr, {}, "no packet in the last minute"},
        {"Sent",
            [&](LinkCounters& c) {
                // All four times lie within the minute before 59.5, and the three in second 58
                // make the peak of 3.
                for (const double at : {50.1, 58.2, 58.5, 58.9})
                    c.WriteStarted(at, speed);
            },
            nullptr, {}, "4 packets in the last minute, at most 3 a second"},
        {"In flight", [](LinkCounters&) {}, nullptr, {}, "none"},
        {"In flight", [&](LinkCounters& c) { c.WriteStarted(59, speed); }, nullptr, {}, "1 write (speed)"},
        {"In flight",
            [&](LinkCounters& c) {
                // With several writes open only the oldest is named, so the order of these two
                // calls decides the text.
                c.WriteStarted(59, QuarnDeviceController::GetFactoryInit());
                c.WriteStarted(59, speed);
            },
            nullptr, {}, "2 writes (factory-reset first)"},
        {"Pending", [](LinkCounters&) {}, nullptr, {}, "none"},
        {"Pending", [](LinkCounters&) {}, nullptr, {Kind::Sound, Kind::Pose}, "sound, pose"},
        {"Round trip", [](LinkCounters&) {}, nullptr, {}, "no write answered yet"},
        {"Round trip",
            [&](LinkCounters& c) {
                c.WriteStarted(59, speed);
                c.WriteCompleted(59.0042);
            },
            nullptr, {}, "median 4.2 ms, worst 4.2 ms over the last 1 write"},
        {"Round trip",
            [&](LinkCounters& c) {
                // The median of 20, 31 and 250 ms is the middle value, 31; a mean would be about
                // 100.
                for (const double trip : {0.020, 0.031, 0.250}) {
                    c.WriteStarted(59, speed);
                    c.WriteCompleted(59 + trip);
                }
            },
            nullptr, {}, "median 31 ms, worst 250 ms over the last 3 writes"},
        {"Failed writes", [](LinkCounters&) {}, nullptr, {}, "0"},
        {"Failed writes",
            [&](LinkCounters& c) {
                c.WriteStarted(59, speed);
                c.WriteFailed();
                // This write is still open when the link goes, so it counts as failed too: one
                // reported failure plus one lost makes 2.
                c.WriteStarted(59, speed);
                c.LinkLost();
            },
            nullptr, {}, "2, 1 of them lost with the connection"},
        {"Reconnects",
            [](LinkCounters& c) {
                // The first connection is not a reconnect, so two of them count as 1.
                c.ConnectionReady(1, kRobot.Address);
                c.ConnectionReady(2, kRobot.Address);
            },
            nullptr, {}, "1"},
    };
    for (const auto& c : cases) {
        LinkCounters counters;
        c.record(counters);
        // 59.5 is the report's "now", later than the writes recorded above.
        const LinkReport report(counters, c.robot, c.pending, 59.5);
        EXPECT_EQ(Value(report, c.label), c.expected) << c.label;
    }
}

// Each outcome is recorded before the next write starts, so it belongs to the write just above it.
// The last write gets none and stays in flight. The list runs from oldest to newest.
TEST(LinkReportTest, RecentPacketsReadAsKeloDecodePrintsThemWithHowTheirWriteWent)
{
    LinkCounters counters;
    counters.WriteStarted(1, QuarnDeviceController::GetModuleControlPacket(1, 90, 90, 90, 90, 90, 90));
    counters.WriteCompleted(1.016);
    counters.WriteStarted(2, QuarnDeviceController::GetSoundSettingPacket(1, 2));
    counters.WriteFailed();
    counters.WriteStarted(3, engine::ByteArray(14, 0x7A));
    counters.LinkLost();
    // The argument counts axes from 0 and the text from 1, so 3 reads as axis 4.
    counters.WriteStarted(4, QuarnDeviceController::CalibrationPacket(3));
    const LinkReport report(counters, nullptr, {}, 4);
    EXPECT_EQ(report.RecentPackets(),
        (std::vector<std::string> {"pose module 1: 90 90 90 90 90 90 (written in 16 ms)", "sound module 1: 2 (failed)",
            "unknown command letter 0x7A (lost with the connection)", "calibration axis 4 (in flight)"}));
    EXPECT_EQ(report.RecentRates(), "1 1 1 1");
}

TEST(LinkReportTest, RecentRatesStartAtTheFirstSecondWithAWrite)
{
    LinkCounters counters;
    EXPECT_EQ(LinkReport(counters, nullptr, {}, 10).RecentRates(), "");
    for (const double at : {7.2, 7.9, 9.5})
        counters.WriteStarted(at, QuarnDeviceController::GetFactoryInit());
    // One number per whole second from the first write up to now: 7.2 and 7.9 give 2, second 8
    // gives 0, 9.5 gives 1 and the current second 10 gives 0.
    EXPECT_EQ(LinkReport(counters, nullptr, {}, 10.1).RecentRates(), "2 0 1 0");
}

TEST(LinkReportTest, PendingKindsFollowTheDeviceControllersSendOrder)
{
    PacketBoard board;
    EXPECT_TRUE(LinkReport::PendingOn(board).empty());
    // Filled in a different order from the one expected, so the result can't simply echo the order
    // of assignment.
    board.Pose = QuarnDeviceController::GetModuleControlPacket(1, 0, 0, 0, 0, 0, 0);
    board.Speed = QuarnDeviceController::GetSpeedSettingPacket(1, 1);
    board.FactoryInit = QuarnDeviceController::GetFactoryInit();
    EXPECT_EQ(LinkReport::PendingOn(board), (std::vector<Kind> {Kind::FactoryReset, Kind::Speed, Kind::Pose}));
}

} // namespace
} // namespace kelo

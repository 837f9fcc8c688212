/*
 * Feeds the counters directly, without a link or a central, and hands them the time as plain
 * numbers. A write is started and then ends by completing, failing or being lost with the link;
 * the tests check how each ending shows in the totals, the round trips and the recent packets. The
 * histories are bounded, so many cases sit right at a limit, where one more entry pushes out the
 * oldest. Connections and scan reports are recorded alongside.
 */
#include "Scripts/BLE/LinkCounters.h"

#include "Quarn/Scripts/QuarnDeviceController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kelo {
namespace {

using Outcome = LinkCounters::Outcome;

// The first axis tells packets apart when they are decoded; the other five stay at 90.
engine::ByteArray Pose(int firstAxis)
{
    return QuarnDeviceController::GetModuleControlPacket(1, firstAxis, 90, 90, 90, 90, 90);
}

// Index of the rate array -> writes expected there; every other second holds none.
using Rates = std::vector<std::pair<int, int>>;

// The last index, 59, is the current whole second and index 0 is 59 seconds earlier. A write at
// 10.2 seen from 11.5 lies one second back, at 58. The next change falls on the next whole second
// while a write is still in the window, and there is none once it is empty. Seconds 5 and 65 share
// a slot, so an old count must be neither shown nor added to.
TEST(LinkCountersTest, PacketsPerSecondKeepsExactlyTheLastMinute)
{
    const struct {
        const char* what;
        std::vector<double> writes;
        double now;
        Rates expected;
        std::optional<double> nextChange;
    } cases[] = {
        {"a write in the current second", {0.0}, 0.5, {{59, 1}}, 1.0},
        {"a minute less a moment later: the oldest second", {0.0}, 59.9, {{0, 1}}, 60.0},
        {"a whole minute later: gone", {0.0}, 60.0, {}, std::nullopt},
        {"a second's two edges", {10.2, 10.999, 11.0}, 11.5, {{58, 2}, {59, 1}}, 12.0},
        {"a slot used again a minute on", {5.0, 65.5}, 65.5, {{59, 1}}, 66.0},
        {"a slot still holding a second a minute old", {5.0}, 65.5, {}, std::nullopt},
        {"a slot used again drops its old count", {5.0, 5.5, 65.0}, 65.5, {{59, 1}}, 66.0},
        {"nothing written", {}, 30.0, {}, std::nullopt},
    };
    // Fresh counters for each case, since the slots would otherwise carry writes over.
    for (const auto& c : cases) {
        LinkCounters counters;
        for (const double at : c.writes)
            counters.WriteStarted(at, Pose(90));
        std::array<int, LinkCounters::kRateSeconds> expected {};
        for (const auto& [index, writes] : c.expected)
            expected[static_cast<std::size_t>(index)] = writes;
        EXPECT_EQ(counters.PacketsPerSecond(c.now), expected) << c.what;
        EXPECT_EQ(counters.NextRateChange(c.now), c.nextChange) << c.what;
    }
}

// The median of 10, 40, 20 and 30 ms is the mean of 20 and 30, which is 25 ms. Of 101 round trips
// the first is dropped, so a slow one there no longer shows as the worst; of exactly 100 it still
// does, while the median stays at 10 ms.
TEST(LinkCountersTest, RoundTripMedianAndWorstCoverTheLastHundredWrites)
{
    const struct {
        const char* what;
        std::vector<double> roundTrips;
        std::optional<double> median;
        std::optional<double> worst;
    } cases[] = {
        {"none completed", {}, std::nullopt, std::nullopt},
        {"one", {0.030}, 0.030, 0.030},
        {"an odd count", {0.010, 0.050, 0.020}, 0.020, 0.050},
        {"an even count: the mean of the middle two", {0.010, 0.040, 0.020, 0.030}, 0.025, 0.040},
        {"a slow write a hundred writes ago is forgotten",
            [] {
                std::vector<double> trips(101, 0.010);
                trips.front() = 0.900;
                return trips;
            }(),
            0.010, 0.010},
        {"a slow write among the last hundred counts",
            [] {
                std::vector<double> trips(100, 0.010);
                trips.front() = 0.900;
                return trips;
            }(),
            0.010, 0.900},
    };
    for (const auto& c : cases) {
        LinkCounters counters;
        // Each write starts when the one before it was answered, so there is never more than one
        // in flight and the answers match in order.
        double now = 100;
        for (const double trip : c.roundTrips) {
            counters.WriteStarted(now, Pose(90));
            now += trip;
            counters.WriteCompleted(now);
        }
        ASSERT_EQ(counters.MedianRoundTrip().has_value(), c.median.has_value()) << c.what;
        if (c.median) {
            EXPECT_NEAR(*counters.MedianRoundTrip(), *c.median, 1e-9) << c.what;
            EXPECT_NEAR(*counters.WorstRoundTrip(), *c.worst, 1e-9) << c.what;
        }
        EXPECT_EQ(counters.RoundTripCount(), std::min<std::size_t>(c.roundTrips.size(), 100)) << c.what;
    }
}

// Serials start at 1. After 25 writes the last twenty are 6 to 25, and serial 6 is the write of i
// = 5, which is why the oldest packet decodes to a first axis of 5.
TEST(LinkCountersTest, RecentPacketsAreTheLastTwentyDecodedOldestFirst)
{
    LinkCounters counters;
    for (int i = 0; i < 25; ++i) {
        counters.WriteStarted(i, Pose(i));
        counters.WriteCompleted(i + 0.02);
    }
    const auto& recent = counters.Recent();
    ASSERT_EQ(recent.size(), LinkCounters::kRecentPackets);
    EXPECT_EQ(recent.front().serial, 6u);
    EXPECT_EQ(recent.front().decoded.Describe(), "pose module 1: 5 90 90 90 90 90");
    EXPECT_EQ(recent.back().serial, 25u);
    EXPECT_EQ(recent.back().decoded.Describe(), "pose module 1: 24 90 90 90 90 90");
    EXPECT_EQ(recent.back().bytes, Pose(24));
    for (const auto& packet : recent) {
        EXPECT_EQ(packet.outcome, Outcome::Written);
        EXPECT_NEAR(packet.roundTrip, 0.02, 1e-9);
    }
}

// Of 22 writes the recent packets keep the third to the last, but the first two are still awaited.
// Answers go to the oldest open write, whether it is kept or not: the first answer leaves the
// oldest kept packet in flight, and the third one marks it written.
TEST(LinkCountersTest, WritesInFlightEndInOrderEvenOnceOutOfTheRecentPackets)
{
    // The link may be handed a second write before the first is answered.
    LinkCounters counters;
    for (int i = 0; i < 22; ++i)
        counters.WriteStarted(1.0, Pose(i));
    EXPECT_EQ(counters.InFlight(), 22u);
    EXPECT_EQ(counters.InFlightKind(), DecodedPacket::Kind::Pose);
    counters.WriteCompleted(1.5); // the first write, no longer among the recent ones
    EXPECT_EQ(counters.InFlight(), 21u);
    EXPECT_EQ(counters.Recent().front().outcome, Outcome::InFlight);
    counters.WriteCompleted(1.25);
    counters.WriteCompleted(1.25);
    EXPECT_EQ(counters.Recent().front().outcome, Outcome::Written) << "the third write is the oldest kept";
    // The first write took from 1.0 to 1.5. It counts as the worst although its packet was no
    // longer kept when the answer came.
    EXPECT_NEAR(*counters.WorstRoundTrip(), 0.5, 1e-9);
}

// What happens to a single started write and the state it must end in. The actions capture
// nothing, so a plain function pointer will do.
struct FailureCase {
    const char* what;
    void (*act)(LinkCounters&);
    int failed;
    int lost;
    std::size_t inFlight;
    Outcome lastOutcome;
};

// Losing the link adds the open write to both failed and lost. An answer after that finds no write
// in flight and must change nothing, and a write already answered is not touched by a later loss.
TEST(LinkCountersTest, FailedAndLostWritesAreCountedOnceAndNeverTimed)
{
    const FailureCase cases[] = {
        {"a write fails", [](LinkCounters& c) { c.WriteFailed(); }, 1, 0, 0, Outcome::Failed},
        {"the link goes down mid-write", [](LinkCounters& c) { c.LinkLost(); }, 1, 1, 0, Outcome::Lost},
        {"a late failure of a lost write",
            [](LinkCounters& c) {
                c.LinkLost();
                c.WriteFailed();
            },
            1, 1, 0, Outcome::Lost},
        {"a late answer of a lost write",
            [](LinkCounters& c) {
                c.LinkLost();
                c.WriteCompleted(2.0);
            },
            1, 1, 0, Outcome::Lost},
        {"the link goes down after the answer",
            [](LinkCounters& c) {
                c.WriteCompleted(1.1);
                c.LinkLost();
            },
            0, 0, 0, Outcome::Written},
        {"nothing answered yet", [](LinkCounters&) {}, 0, 0, 1, Outcome::InFlight},
    };
    for (const auto& c : cases) {
        LinkCounters counters;
        counters.WriteStarted(1.0, QuarnDeviceController::GetSpeedSettingPacket(1, 3));
        c.act(counters);
        EXPECT_EQ(counters.FailedWrites(), c.failed) << c.what;
        EXPECT_EQ(counters.LostWrites(), c.lost) << c.what;
        EXPECT_EQ(counters.InFlight(), c.inFlight) << c.what;
        EXPECT_EQ(counters.Recent().back().outcome, c.lastOutcome) << c.what;
        // Only a write answered in time gives a round trip; a failed or lost one would distort the
        // median.
        const bool timed = c.lastOutcome == Outcome::Written;
        EXPECT_EQ(counters.RoundTripCount(), timed ? 1u : 0u) << c.what;
    }
}

// The comparison is with the connection just before, not with every robot seen so far. In A, B, A,
// A, A the third is a change of robot, and the last two are the reconnects.
TEST(LinkCountersTest, AReconnectIsAConnectionToTheRobotOfTheConnectionBefore)
{
    const struct {
        const char* what;
        std::vector<std::string> connections;
        int reconnects;
    } cases[] = {
        {"the first connection", {"A"}, 0},
        {"the same robot again", {"A", "A"}, 1},
        {"another robot", {"A", "B"}, 0},
        {"back and forth", {"A", "B", "A", "A", "A"}, 2},
    };
    for (const auto& c : cases) {
        LinkCounters counters;
        double now = 0;
        for (const auto& address : c.connections)
            counters.ConnectionReady(now += 1, address);
        EXPECT_EQ(counters.Reconnects(), c.reconnects) << c.what;
        EXPECT_EQ(counters.ConnectedAt(), now) << c.what;
    }
}

// A report of unknown strength leaves the whole sighting as it was, so both the -55 and its time
// 2.0 remain.
TEST(LinkCountersTest, SightingsKeepTheLastKnownStrengthOfABoundedNumberOfDevices)
{
    LinkCounters counters;
    counters.Scanned("A", -70, 1.0);
    counters.Scanned("A", -55, 2.0);
    counters.Scanned("A", engine::kRssiUnknown, 3.0);
    ASSERT_TRUE(counters.LastSighting("A"));
    EXPECT_EQ(counters.LastSighting("A")->rssi, -55) << "an unknown strength keeps the last one";
    EXPECT_EQ(counters.LastSighting("A")->at, 2.0);
    EXPECT_FALSE(counters.LastSighting("B"));

    // Fills every place with other devices, which pushes out A as the one seen longest ago.
    for (std::size_t i = 0; i < LinkCounters::kSightings; ++i)
        counters.Scanned("D" + std::to_string(i), -80, 10.0 + static_cast<double>(i));
    EXPECT_FALSE(counters.LastSighting("A")) << "the oldest device is forgotten";
    EXPECT_TRUE(counters.LastSighting("D0"));
    // The new report makes D0 the latest, so when E needs a place it is D1 that goes.
    counters.Scanned("D0", -60, 100);
    counters.Scanned("E", -60, 101);
    EXPECT_TRUE(counters.LastSighting("D0")) << "seen again, it is no longer the oldest";
    EXPECT_FALSE(counters.LastSighting("D1"));
}

// A reader can compare revisions to learn whether anything was recorded since it last looked. The
// records run in this order on the same counters, so the completion and the failure each find a
// write in flight.
TEST(LinkCountersTest, EveryRecordMovesTheRevision)
{
    LinkCounters counters;
    const std::function<void()> records[] = {
        [&] { counters.WriteStarted(1, Pose(1)); },
        [&] { counters.WriteCompleted(1.1); },
        [&] { counters.WriteStarted(2, Pose(1)); },
        [&] { counters.WriteFailed(); },
        [&] { counters.ConnectionReady(3, "A"); },
        [&] { counters.Scanned("A", -50, 4); },
    };
    for (const auto& record : records) {
        const auto before = counters.Revision();
        record();
        EXPECT_GT(counters.Revision(), before);
    }
}

} // namespace
} // namespace kelo

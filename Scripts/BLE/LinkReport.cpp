/*
 * Turns the link counters into display text once, in the constructor, so a report is a snapshot
 * that later writes do not alter. The figures that can lack data have helpers which put the empty
 * case into words before reading an optional value. The rates are copied first because the "Sent"
 * figure is worded from them, and RecentRates later reads the same copy.
 */
#include "Scripts/BLE/LinkReport.h"

#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace kelo {
namespace {

std::string Count(long long count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Robot(const DeviceObject* robot)
{
    return robot != nullptr ? robot->Name + " (" + robot->Address + ")" : "none connected";
}

// The strength is as the last scan saw it: BlueZ reports none while no scan runs, and the
// picker's scan ends when a robot connects.
std::string Signal(const LinkCounters& counters, const DeviceObject* robot)
{
    if (robot == nullptr)
        return "no robot";
    const auto sighting = counters.LastSighting(robot->Address);
    if (!sighting)
        return "not seen in a scan";
    std::string text = std::to_string(sighting->rssi) + " dBm as last scanned";
    if (const auto connected = counters.ConnectedAt()) {
        // Negative when the sighting came first: seen at 12.0 and connected at 15.2 gives -3.2,
        // worded as "3 s before it connected". Under half a second rounds to 0 and reads "just".
        const double apart = sighting->at - *connected;
        const long long seconds = std::llround(std::abs(apart));
        text += seconds == 0 ? ", just " : ", " + std::to_string(seconds) + " s ";
        text += apart <= 0 ? "before it connected" : "after it connected";
    }
    return text;
}

std::string Sent(const std::array<int, LinkCounters::kRateSeconds>& rates)
{
    const int total = std::accumulate(rates.begin(), rates.end(), 0);
    if (total == 0)
        return "no packet in the last minute";
    const int peak = *std::max_element(rates.begin(), rates.end());
    return Count(total, "packet", "packets") + " in the last minute, at most " + std::to_string(peak) + " a second";
}

std::string InFlight(const LinkCounters& counters)
{
    if (counters.InFlight() == 0)
        return "none";
    // The count is not zero here, so the oldest write's kind has a value; "first" is added only
    // when others wait behind it.
    return Count(static_cast<long long>(counters.InFlight()), "write", "writes") + " ("
        + DecodedPacket::KindName(*counters.InFlightKind()) + (counters.InFlight() > 1 ? " first)" : ")");
}

std::string Pending(const std::vector<DecodedPacket::Kind>& pending)
{
    std::string text;
    for (const DecodedPacket::Kind kind : pending)
        text += (text.empty() ? "" : ", ") + std::string(DecodedPacket::KindName(kind));
    return text.empty() ? "none" : text;
}

std::string RoundTrip(const LinkCounters& counters)
{
    if (counters.RoundTripCount() == 0)
        return "no write answered yet";
    // A count above zero means both optionals hold a value.
    return "median " + LinkReport::Milliseconds(*counters.MedianRoundTrip()) + ", worst "
        + LinkReport::Milliseconds(*counters.WorstRoundTrip()) + " over the last "
        + Count(static_cast<long long>(counters.RoundTripCount()), "write", "writes");
}

std::string Failed(const LinkCounters& counters)
{
    std::string text = std::to_string(counters.FailedWrites());
    // Lost writes are already in the failed total, so they are named as a part of it, not added.
    if (counters.LostWrites() > 0)
        text += ", " + std::to_string(counters.LostWrites()) + " of them lost with the connection";
    return text;
}

std::string Outcome(const LinkCounters::Packet& packet)
{
    switch (packet.outcome) {
    case LinkCounters::Outcome::InFlight:
        return "in flight";
    case LinkCounters::Outcome::Written:
        return "written in " + LinkReport::Milliseconds(packet.roundTrip);
    case LinkCounters::Outcome::Failed:
        return "failed";
    case LinkCounters::Outcome::Lost:
        return "lost with the connection";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

} // namespace

LinkReport::LinkReport(const LinkCounters& counters, const DeviceObject* robot,
    const std::vector<DecodedPacket::Kind>& pending, double now)
    : _rates(counters.PacketsPerSecond(now))
{
    _figures = {
        {"Robot", Robot(robot)},
        {"Signal", Signal(counters, robot)},
        {"Sent", Sent(_rates)},
        {"In flight", InFlight(counters)},
        {"Pending", Pending(pending)},
        {"Round trip", RoundTrip(counters)},
        {"Failed writes", Failed(counters)},
        {"Reconnects", std::to_string(counters.Reconnects())},
    };
    for (const LinkCounters::Packet& packet : counters.Recent())
        _recent.push_back(packet.decoded.Describe() + " (" + Outcome(packet) + ")");
}

std::string LinkReport::RecentRates() const
{
    // Skips the quiet seconds before the first write but keeps later zeros, so 0 0 3 0 1 becomes
    // "3 0 1"; with no write the loop does not run.
    const auto first = std::find_if(_rates.begin(), _rates.end(), [](int writes) { return writes > 0; });
    std::string text;
    for (auto at = first; at != _rates.end(); ++at)
        text += (text.empty() ? "" : " ") + std::to_string(*at);
    return text;
}

std::vector<DecodedPacket::Kind> LinkReport::PendingOn(const PacketBoard& board)
{
    std::vector<DecodedPacket::Kind> pending;
    // Each slot names a board member through a pointer to member; empty ones are skipped, and the
    // kind is found by decoding the waiting bytes.
    for (const PacketBoard::Slot& slot : PacketBoard::kSendOrder)
        if (const auto& packet = board.*slot.packet)
            pending.push_back(QuarnPacketDecoder::Decode(*packet).kind);
    return pending;
}

std::string LinkReport::Milliseconds(double seconds)
{
    const double ms = seconds * 1000;
    char text[32];
    // The limit is 9.95, not 10, because 9.96 to one decimal would print "10.0 ms"; it prints "10
    // ms" instead, while 9.94 prints "9.9 ms".
    std::snprintf(text, sizeof text, ms < 9.95 ? "%.1f ms" : "%.0f ms", ms);
    return text;
}

} // namespace kelo

/*
 * Keeps running tallies of a link's writes, fed by event calls and read back by const queries. A
 * started write enters both the in-flight queue and the recent packets under one serial;
 * completion, failure or loss then ends it through Settle, which takes writes strictly in the
 * order they started. Times come from the caller, so the figures depend on one consistent clock.
 */
#include "Scripts/BLE/LinkCounters.h"

#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelo {
namespace {

long long SecondOf(double time)
{
    return static_cast<long long>(std::floor(time));
}

// Maps a second to its place in the ring of 60. C++ gives a negative remainder for a negative
// second: at second 3 the minute reaches back to -56, whose remainder -56 becomes slot 4.
std::size_t SlotOf(long long second)
{
    const long long slot = second % LinkCounters::kRateSeconds;
    return static_cast<std::size_t>(slot < 0 ? slot + LinkCounters::kRateSeconds : slot);
}

} // namespace

void LinkCounters::WriteStarted(double now, const engine::ByteArray& bytes)
{
    // Seconds 5 and 65 share slot 5, so a slot still holding another second starts again from
    // zero.
    Second& second = _seconds[SlotOf(SecondOf(now))];
    if (second.second != SecondOf(now))
        second = {SecondOf(now), 0};
    ++second.writes;
    const DecodedPacket decoded = QuarnPacketDecoder::Decode(bytes);
    _inFlight.push_back({++_writesStarted, now, decoded.kind});
    _recent.push_back({_writesStarted, now, bytes, decoded, Outcome::InFlight, 0});
    if (_recent.size() > kRecentPackets)
        _recent.pop_front();
    ++_revision;
}

// Needs a write in flight: front() on an empty deque is undefined, so callers check first.
void LinkCounters::Settle(Outcome outcome, double now)
{
    const Write write = _inFlight.front();
    _inFlight.pop_front();
    const double roundTrip = outcome == Outcome::Written ? now - write.sentAt : 0;
    // Twenty later writes push this one out of the recent packets, so it is looked up by serial
    // and may be absent.
    const auto packet = std::find_if(
        _recent.begin(), _recent.end(), [&write](const Packet& recent) { return recent.serial == write.serial; });
    if (packet != _recent.end()) {
        packet->outcome = outcome;
        packet->roundTrip = roundTrip;
    }
    if (outcome == Outcome::Written) {
        _roundTrips.push_back(roundTrip);
        if (_roundTrips.size() > kRoundTripWrites)
            _roundTrips.pop_front();
    }
    ++_revision;
}

void LinkCounters::WriteCompleted(double now)
{
    if (!_inFlight.empty())
        Settle(Outcome::Written, now);
}

void LinkCounters::WriteFailed()
{
    if (_inFlight.empty())
        return;
    ++_failed;
    Settle(Outcome::Failed, 0);
}

void LinkCounters::LinkLost()
{
    while (!_inFlight.empty()) {
        // A lost write counts as failed too, so the lost count never exceeds the failed one.
        ++_failed;
        ++_lost;
        Settle(Outcome::Lost, 0);
    }
    ++_revision;
}

void LinkCounters::ConnectionReady(double now, const std::string& address)
{
    // The first connection has no predecessor and does not count; going from A to B and back to A
    // counts none either.
    if (_connectedAt && address == _lastAddress)
        ++_reconnects;
    _lastAddress = address;
    _connectedAt = now;
    ++_revision;
}

void LinkCounters::Scanned(const std::string& address, int rssi, double now)
{
    if (rssi == engine::kRssiUnknown)
        return;
    if (!_sightings.contains(address) && _sightings.size() >= kSightings) {
        const auto oldest = std::min_element(_sightings.begin(), _sightings.end(),
            [](const auto& a, const auto& b) { return a.second.at < b.second.at; });
        _sightings.erase(oldest);
    }
    _sightings[address] = {rssi, now};
    ++_revision;
}

std::array<int, LinkCounters::kRateSeconds> LinkCounters::PacketsPerSecond(double now) const
{
    std::array<int, kRateSeconds> rates {};
    const long long first = SecondOf(now) - (kRateSeconds - 1);
    for (int i = 0; i < kRateSeconds; ++i) {
        // A slot whose stored second differs holds another minute's count or none, and reads as 0.
        // At 100.4 the array runs from second 41 to 100.
        const Second& second = _seconds[SlotOf(first + i)];
        rates[static_cast<std::size_t>(i)] = second.second == first + i ? second.writes : 0;
    }
    return rates;
}

std::optional<double> LinkCounters::NextRateChange(double now) const
{
    const auto rates = PacketsPerSecond(now);
    if (std::all_of(rates.begin(), rates.end(), [](int writes) { return writes == 0; }))
        return std::nullopt;
    return static_cast<double>(SecondOf(now) + 1);
}

std::optional<DecodedPacket::Kind> LinkCounters::InFlightKind() const
{
    if (_inFlight.empty())
        return std::nullopt;
    return _inFlight.front().kind;
}

std::optional<double> LinkCounters::MedianRoundTrip() const
{
    if (_roundTrips.empty())
        return std::nullopt;
    std::vector<double> sorted(_roundTrips.begin(), _roundTrips.end());
    std::sort(sorted.begin(), sorted.end());
    // 10, 20, 30 and 40 ms give middle 2 and the mean of 20 and 30, 25 ms.
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

std::optional<double> LinkCounters::WorstRoundTrip() const
{
    if (_roundTrips.empty())
        return std::nullopt;
    return *std::max_element(_roundTrips.begin(), _roundTrips.end());
}

std::optional<LinkCounters::Sighting> LinkCounters::LastSighting(const std::string& address) const
{
    const auto found = _sightings.find(address);
    if (found == _sightings.end())
        return std::nullopt;
    return found->second;
}

} // namespace kelo

#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Quarn/Scripts/DecodedPacket.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace kelo {

// What the link did, counted by the link itself as it happens, so that a monitor can show it
// without sending anything: writes per second over the last minute, the writes in flight,
// round trips of the last writes, failures, reconnects, the last packets and the signal
// strength of each device as last scanned. Times are seconds of the frame clock.
class LinkCounters {
public:
    static constexpr int kRateSeconds = 60;
    static constexpr std::size_t kRoundTripWrites = 100;
    static constexpr std::size_t kRecentPackets = 20;
    // Devices whose last strength is kept; a long scan among many devices forgets the oldest.
    static constexpr std::size_t kSightings = 64;

    enum class Outcome { InFlight, Written, Failed, Lost };
    struct Packet {
        // Counts the writes of the run, from 1.
        std::uint64_t serial = 0;
        double sentAt = 0;
        engine::ByteArray bytes;
        DecodedPacket decoded;
        Outcome outcome = Outcome::InFlight;
        // From the write's start to its acknowledgement, once written.
        double roundTrip = 0;
    };
    struct Sighting {
        int rssi = 0;
        double at = 0;
    };

    // A write handed to the central library.
    void WriteStarted(double now, const engine::ByteArray& bytes);
    // The oldest write in flight was acknowledged, or failed; nothing in flight, nothing changes.
    void WriteCompleted(double now);
    void WriteFailed();
    // The connection went down: what was in flight will never be acknowledged.
    void LinkLost();
    // A connection can take its first write. One to the robot of the connection before it is a
    // reconnect.
    void ConnectionReady(double now, const std::string& address);
    void Scanned(const std::string& address, int rssi, double now);

    // Writes started in each second of the last minute, the oldest first, the second `now`
    // falls in last.
    std::array<int, kRateSeconds> PacketsPerSecond(double now) const;
    // When the graph of PacketsPerSecond next changes by time alone: the next second while the
    // last minute holds a write.
    std::optional<double> NextRateChange(double now) const;
    std::size_t InFlight() const { return _inFlight.size(); }
    // The kind of the oldest write in flight, if any.
    std::optional<DecodedPacket::Kind> InFlightKind() const;
    // Over the last kRoundTripWrites acknowledged writes; the median of an even count is the
    // mean of the middle two.
    std::optional<double> MedianRoundTrip() const;
    std::optional<double> WorstRoundTrip() const;
    std::size_t RoundTripCount() const { return _roundTrips.size(); }
    std::uint64_t WritesStarted() const { return _writesStarted; }
    int FailedWrites() const { return _failed; }
    int LostWrites() const { return _lost; }
    int Reconnects() const { return _reconnects; }
    // The last kRecentPackets writes, the oldest first.
    const std::deque<Packet>& Recent() const { return _recent; }
    std::optional<Sighting> LastSighting(const std::string& address) const;
    std::optional<double> ConnectedAt() const { return _connectedAt; }
    // Moves with every change, so that a view redraws only when something did.
    std::uint64_t Revision() const { return _revision; }

private:
    struct Second {
        long long second = -1;
        int writes = 0;
    };
    struct Write {
        std::uint64_t serial = 0;
        double sentAt = 0;
        DecodedPacket::Kind kind = DecodedPacket::Kind::Invalid;
    };
    // Ends the oldest write in flight, in the recent packets too while it is still among them.
    void Settle(Outcome outcome, double now);

    std::array<Second, kRateSeconds> _seconds {};
    std::deque<Packet> _recent;
    std::deque<double> _roundTrips;
    std::map<std::string, Sighting> _sightings;
    std::deque<Write> _inFlight;
    std::uint64_t _writesStarted = 0;
    int _failed = 0;
    int _lost = 0;
    int _reconnects = 0;
    std::string _lastAddress;
    std::optional<double> _connectedAt;
    std::uint64_t _revision = 0;
};

} // namespace kelo

#pragma once

#include "Quarn/Scripts/DecodedPacket.h"
#include "Quarn/Scripts/PacketBoard.h"
#include "Scripts/BLE/DeviceObject.h"
#include "Scripts/BLE/LinkCounters.h"

#include <array>
#include <string>
#include <vector>

namespace kelo {

// The link's counters as the words its monitor shows: the app's link panel and
// `kelo send --stats` print the same figures from this.
class LinkReport {
public:
    struct Figure {
        std::string label;
        std::string value;
    };

    // `robot` is the connected one, if any; `pending` the kinds waiting to be written, most
    // urgent first; `now` the frame clock.
    LinkReport(const LinkCounters& counters, const DeviceObject* robot, const std::vector<DecodedPacket::Kind>& pending,
        double now);

    const std::vector<Figure>& Figures() const { return _figures; }
    // The last packets as `kelo decode` prints them, each followed by how its write went,
    // the oldest first.
    const std::vector<std::string>& RecentPackets() const { return _recent; }
    const std::array<int, LinkCounters::kRateSeconds>& PacketsPerSecond() const { return _rates; }
    // The seconds since the first one of the last minute with a write, as numbers, the oldest
    // first; empty without a write.
    std::string RecentRates() const;

    // The kinds waiting on the device controller's board, in its send order.
    static std::vector<DecodedPacket::Kind> PendingOn(const PacketBoard& board);
    // "31 ms", "4.2 ms".
    static std::string Milliseconds(double seconds);

private:
    std::vector<Figure> _figures;
    std::vector<std::string> _recent;
    std::array<int, LinkCounters::kRateSeconds> _rates {};
};

} // namespace kelo

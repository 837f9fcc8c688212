#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kelo {

// The pending packets of the device controller: at most one of each kind, newest wins.
class PacketBoard {
public:
    using Packet = std::vector<uint8_t>;

    std::optional<Packet> Speed;
    std::optional<Packet> Pose;
    std::optional<Packet> Sound;
    std::optional<Packet> FactoryInit;
    std::optional<Packet> Calibration;
};

} // namespace kelo

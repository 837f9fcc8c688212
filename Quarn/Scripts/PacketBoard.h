#pragma once

#include <array>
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

    struct Slot {
        // The kind's name as the send log writes it.
        const char* name;
        std::optional<Packet> PacketBoard::*packet;
    };
    // The send order: a factory reset overtakes everything, a pose waits for all other kinds.
    static constexpr std::array<Slot, 5> kSendOrder {
        {{"FactoryInit", &PacketBoard::FactoryInit}, {"Calibration", &PacketBoard::Calibration},
            {"Sound", &PacketBoard::Sound}, {"Speed", &PacketBoard::Speed}, {"Pose", &PacketBoard::Pose}}};
};

} // namespace kelo

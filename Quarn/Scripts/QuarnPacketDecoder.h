#pragma once

#include "Quarn/Scripts/DecodedPacket.h"

#include <cstdint>
#include <span>

namespace kelo {

// Reads a 14-byte command packet the way the robot's firmware does.
class QuarnPacketDecoder {
public:
    static DecodedPacket Decode(std::span<const uint8_t> bytes);
};

} // namespace kelo

/*
 * Turns a 14-byte command packet into a DecodedPacket. Decode checks the length and picks a helper
 * by the first byte; whatever it cannot recognise comes back as a packet with an error text, not
 * as an exception. The helpers index the bytes without checks of their own and rely on that length
 * test.
 */
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <cstdio>
#include <string>

namespace kelo {
namespace {

constexpr std::size_t kPacketSize = 14;

std::string Hex(uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

DecodedPacket Invalid(std::string error)
{
    DecodedPacket packet;
    packet.Error = std::move(error);
    return packet;
}

DecodedPacket Of(DecodedPacket::Kind kind, int module = 0)
{
    DecodedPacket packet;
    packet.kind = kind;
    packet.Module = module;
    return packet;
}

DecodedPacket Pose(std::span<const uint8_t> bytes)
{
    DecodedPacket packet = Of(DecodedPacket::Kind::Pose, bytes[1]);
    for (std::size_t i = 0; i < 6; ++i) {
        // Each angle is a big-endian pair in tenths of a degree, offset by 700: 0x06 0x40 is 1600,
        // giving (1600 - 700) / 10 = 90. Integer division drops the fraction, and values under 700
        // give negative angles.
        const int encoded = bytes[2 + 2 * i] << 8 | bytes[3 + 2 * i];
        packet.Angles[i] = (encoded - 700) / 10;
    }
    return packet;
}

DecodedPacket Setting(DecodedPacket::Kind kind, std::span<const uint8_t> bytes)
{
    DecodedPacket packet = Of(kind, bytes[1]);
    packet.Value = bytes[2];
    return packet;
}

DecodedPacket Configuration(std::span<const uint8_t> bytes)
{
    if (bytes[1] == 0x02)
        return Of(DecodedPacket::Kind::FactoryReset);
    if (bytes[1] != 0x04)
        return Invalid("unknown C sub-code " + Hex(bytes[1]));
    DecodedPacket packet = Of(DecodedPacket::Kind::Calibration);
    // Takes bytes 3, 5, up to 13, the second of each pair; the first ones are ignored.
    for (std::size_t i = 0; i < 6; ++i)
        packet.Flags[i] = bytes[3 + 2 * i];
    return packet;
}

} // namespace

DecodedPacket QuarnPacketDecoder::Decode(std::span<const uint8_t> bytes)
{
    if (bytes.size() != kPacketSize)
        return Invalid("a packet has 14 bytes, got " + std::to_string(bytes.size()));
    switch (bytes[0]) {
    case 'B':
        return Pose(bytes);
    case 'S':
        return Setting(DecodedPacket::Kind::Speed, bytes);
    case 'M':
        return Setting(DecodedPacket::Kind::Sound, bytes);
    case 'C':
        return Configuration(bytes);
    default:
        return Invalid("unknown command letter " + Hex(bytes[0]));
    }
}

} // namespace kelo

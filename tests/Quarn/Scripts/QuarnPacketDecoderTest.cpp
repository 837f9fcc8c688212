/*
 * Decodes 14-byte device packets back into readable text and checks the wording. Packets for valid
 * cases come from QuarnDeviceController's own builders, so encoder and decoder are held to the
 * same layout; malformed ones are spelled out byte by byte. Describe gives the meaning of a valid
 * packet and the error of an invalid one.
 */
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include "Quarn/Scripts/QuarnDeviceController.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

using Packet = QuarnDeviceController::Packet;

// Takes ints so that the tests can list hex literals without a cast; a value above 255 would keep
// only its low byte.
Packet Bytes(std::initializer_list<int> values)
{
    Packet packet;
    for (int value : values)
        packet.push_back(static_cast<uint8_t>(value));
    return packet;
}

TEST(QuarnPacketDecoderTest, DescribesEveryKindTheDeviceControllerBuilds)
{
    // The module number travels in one byte, so 300 comes back as 300 - 256 = 44. A single
    // calibration flag is described by its axis, the third one giving axis 3; with none or several
    // set, the flags are listed.
    const struct {
        Packet packet;
        const char* text;
    } cases[] = {
        {QuarnDeviceController::GetModuleControlPacket(1, 90, 90, 0, 170, 180, 45),
            "pose module 1: 90 90 0 170 180 45"},
        {QuarnDeviceController::GetModuleControlPacket(300, -5, 0, 0, 0, 0, 0), "pose module 44: -5 0 0 0 0 0"},
        {QuarnDeviceController::GetSpeedSettingPacket(1, 3), "speed module 1: 3"},
        {QuarnDeviceController::GetSoundSettingPacket(2, 7), "sound module 2: 7"},
        {QuarnDeviceController::GetFactoryInit(), "factory-reset"},
        {QuarnDeviceController::GetCalibration(0, 0, 1, 0, 0, 0), "calibration axis 3"},
        {QuarnDeviceController::GetCalibration(0, 0, 0, 0, 0, 0), "calibration flags 0 0 0 0 0 0"},
        {QuarnDeviceController::GetCalibration(1, 0, 0, 0, 0, 1), "calibration flags 1 0 0 0 0 1"},
    };
    for (const auto& c : cases) {
        const DecodedPacket decoded = QuarnPacketDecoder::Decode(c.packet);
        EXPECT_TRUE(decoded.IsValid()) << c.text;
        EXPECT_EQ(decoded.Describe(), c.text);
    }
}

TEST(QuarnPacketDecoderTest, AnglesTruncateTowardZero)
{
    // 650 encodes -5 degrees, 705 half a degree, 695 minus half a degree.
    const auto decoded = QuarnPacketDecoder::Decode(
        Bytes({0x42, 1, 0x02, 0x8A, 0x02, 0xC1, 0x02, 0xB7, 0, 0, 0xFF, 0xFF, 0x06, 0x40}));
    // An angle is (word - 700) / 10 with the high byte first: 0x028A is 650 and gives -5, a zero
    // word gives -70, and 0xFFFF is 65535, so 6483.5 becomes 6483. Rounding down would turn the
    // third angle, -0.5, into -1.
    EXPECT_EQ(decoded.Angles, (std::array<int, 6> {-5, 0, 0, -70, 6483, 90}));
}

TEST(QuarnPacketDecoderTest, RejectsWrongLengthUnknownLetterAndUnknownSubCode)
{
    // The 15-byte packet starts with 0x42, a letter the decoder knows, yet the error is about its
    // length. The last two have the right length, so they get as far as the letter and the
    // sub-code.
    const struct {
        Packet packet;
        const char* error;
    } cases[] = {
        {Bytes({0x42, 1, 2}), "a packet has 14 bytes, got 3"},
        {Packet(15, 0x42), "a packet has 14 bytes, got 15"},
        {Bytes({0x58, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "unknown command letter 0x58"},
        {Bytes({0x43, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "unknown C sub-code 0x03"},
    };
    for (const auto& c : cases) {
        const DecodedPacket decoded = QuarnPacketDecoder::Decode(c.packet);
        EXPECT_FALSE(decoded.IsValid()) << c.error;
        EXPECT_EQ(decoded.Describe(), c.error);
    }
}

} // namespace
} // namespace kelo

/*
 * Checks the conversion between bytes and hex text in both directions: fixed examples for
 * printing, a table of good and bad input for parsing, and a round trip that joins the two.
 */
#include "Quarn/Scripts/PacketHex.h"

#include <gtest/gtest.h>

namespace {

using kelo::PacketHex;

TEST(PacketHexTest, FormatsTwoUpperCaseDigitsAByteSpaceSeparated)
{
    EXPECT_EQ(PacketHex::Format(std::vector<uint8_t> {}), "");
    EXPECT_EQ(PacketHex::Format(std::vector<uint8_t> {0x0a}), "0A");
    EXPECT_EQ(PacketHex::Format(std::vector<uint8_t> {0x42, 0x01, 0x00, 0xff}), "42 01 00 FF");
}

TEST(PacketHexTest, ParsesDigitsAcrossPartsInEitherCaseOrSaysWhyNot)
{
    struct Case {
        std::vector<std::string> parts;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // The parts are joined before digits are paired, so "4" and "2" make 0x42, and the odd count
    // is taken over all parts. A wrong character is reported ahead of an odd count: "0x42" has
    // three digits, yet the error names the "x". On an error no bytes are returned.
    const Case cases[] = {
        {{"42 01 0a FF"}, {0x42, 0x01, 0x0a, 0xff}, ""},
        {{"4", "2", "\t0a\n"}, {0x42, 0x0a}, ""},
        {{"  "}, {}, ""},
        {{"420"}, {}, "odd number of hex digits: 3"},
        {{"4", "20"}, {}, "odd number of hex digits: 3"},
        {{"4g"}, {}, "not a hex digit: 'g'"},
        {{"0x42"}, {}, "not a hex digit: 'x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts.front());
        const PacketHex::Parsed parsed = PacketHex::Parse(c.parts);
        EXPECT_EQ(parsed.bytes, c.bytes);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(PacketHexTest, ReadsBackWhatItPrints)
{
    // All 256 byte values are covered, including those that need a leading zero.
    std::vector<uint8_t> every(256);
    for (std::size_t i = 0; i < every.size(); ++i)
        every[i] = static_cast<uint8_t>(i);
    const PacketHex::Parsed parsed = PacketHex::Parse({PacketHex::Format(every)});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.bytes, every);
}

} // namespace

#include "Engine/Core/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Base64;

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded) << plain;
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueSurvivesARoundTrip)
{
    std::vector<std::uint8_t> all;
    for (int length = 0; length < 3; ++length) {
        all.clear();
        for (int value = 0; value < 256 + length; ++value)
            all.push_back(static_cast<std::uint8_t>(255 - value % 256));
        const std::string text = Base64::Encode(all);
        EXPECT_NE(text.find('+'), std::string::npos);
        EXPECT_NE(text.find('/'), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), all) << length;
    }
}

TEST(Base64, RefusesAnythingButOnePaddedEncoding)
{
    const char* cases[] = {
        "Zg", // no padding
        "Zg=", // short padding
        "Zm9", // not a multiple of four
        "Zg==Zg==", // padding inside
        "Z===", // one digit cannot make a byte
        "====",
        "Zm 9v", // a space
        "Zm9v\n", // a line break
        "Zm9-", // the URL alphabet
        "Zm9v\xC3\xA9", // beyond ASCII
        "Zh==", // bits left over after the last byte
        "Zm9=", // the same with one byte of padding
        "Zm=v",
    };
    for (const char* text : cases)
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
}

} // namespace

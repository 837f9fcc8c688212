/*
 * Compares the decoding of interlaced PNG files with that of the same picture stored plainly, and
 * checks that damaged data fails cleanly. Written has libpng encode a pattern computed by
 * Scattered, Decoded runs the result through PngCodec, and the parameterised test compares both
 * versions pixel by pixel. The last test breaks an interlaced file on purpose and expects the
 * target texture to stay untouched.
 */
#include "Engine/Core/PngCodec.h"
#include "Engine/Core/Texture2D.h"
#include "tests/Engine/Core/CraftedPng.h"
#include "tests/Engine/Core/LibpngWrittenPng.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <ostream>
#include <string>

using engine::PngCodec;
using engine::Texture2D;
using testing_support::CraftedPng;
using testing_support::LibpngWrittenPng;

namespace {

// Neighbouring samples far apart, so a row taken from the wrong pass shows; alpha stays high
// enough for its colour to survive the step down to 8 bits.
std::uint16_t Scattered(int x, int y, int channel, int bitDepth, bool isAlpha)
{
    // Unsigned arithmetic wraps around, which is well defined. Adding 1 to the channel keeps
    // channel 0 from multiplying to nothing.
    const std::uint32_t hash
        = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u) ^ (std::uint32_t(channel + 1) * 83492791u);
    // The multiplication spreads differences into the upper bits, which is why the sample is taken
    // from there.
    const std::uint32_t mixed = (hash ^ (hash >> 13)) * 2654435761u;
    const std::uint16_t value = static_cast<std::uint16_t>(mixed >> 16);
    const std::uint16_t sample = bitDepth == 16 ? value : static_cast<std::uint16_t>(value >> 8);
    const std::uint16_t top = bitDepth == 16 ? 0xFFFF : 0xFF;
    // Alpha stays in the upper half of the range: with 8 bits a sample of 200 gives 255 - 100 =
    // 155, and the largest, 255, gives 128.
    return isAlpha ? static_cast<std::uint16_t>(top - sample / 2) : sample;
}

// One colour layout to be written both ways; PrintTo makes gtest show its name instead of raw
// bytes.
struct TwinCase {
    const char* name;
    int colorType;
    int bitDepth;

    friend void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }
};

class PngInterlacedTwin : public ::testing::TestWithParam<TwinCase> { };

std::vector<std::uint8_t> Written(const TwinCase& param, bool interlaced)
{
    // Neither 13 nor 11 is a multiple of 8, the size of Adam7's pattern, so the passes also have
    // to cope with incomplete blocks at the right and lower edges.
    const LibpngWrittenPng::Layout layout {13, 11, param.colorType, param.bitDepth, interlaced};
    // Alpha follows the colour samples: index 3 after red, green and blue, index 1 after grey.
    const int alphaChannel = (param.colorType & PNG_COLOR_MASK_COLOR) ? 3 : 1;
    const bool hasAlpha = (param.colorType & PNG_COLOR_MASK_ALPHA) != 0;
    return LibpngWrittenPng::Make(
        layout, [&](int x, int y, int c) { return Scattered(x, y, c, param.bitDepth, hasAlpha && c == alphaChannel); });
}

Texture2D Decoded(const TwinCase& param, bool interlaced)
{
    const auto png = Written(param, interlaced);
    Texture2D texture(1, 1);
    const auto decoded = PngCodec::Decode(png, texture);
    EXPECT_TRUE(decoded.ok) << decoded.message;
    return texture;
}

} // namespace

TEST_P(PngInterlacedTwin, DecodesLikeTheSameImageWithoutInterlacing)
{
    const Texture2D plain = Decoded(GetParam(), false);
    const Texture2D interlaced = Decoded(GetParam(), true);
    ASSERT_EQ(interlaced.Width(), 13);
    ASSERT_EQ(interlaced.Height(), 11);
    ASSERT_EQ(interlaced.Format(), plain.Format());

    // Only the largest difference and its place are kept, so a wrong picture gives one failure
    // instead of one for each pixel.
    int worst = 0;
    std::string where;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) {
            const auto a = plain.GetPixel(x, y);
            const auto b = interlaced.GetPixel(x, y);
            for (int delta : {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a})
                if (std::abs(delta) > worst) {
                    worst = std::abs(delta);
                    where = std::to_string(x) + "," + std::to_string(y);
                }
        }
    // A difference of one step in a channel is accepted; a pixel from the wrong place would differ
    // by far more in this pattern.
    EXPECT_LE(worst, 1) << "worst difference at " << where;
}

INSTANTIATE_TEST_SUITE_P(Cases, PngInterlacedTwin,
    ::testing::Values(TwinCase {"Grey16", PNG_COLOR_TYPE_GRAY, 16},
        TwinCase {"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16}, TwinCase {"Rgb16", PNG_COLOR_TYPE_RGB, 16},
        TwinCase {"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16}, TwinCase {"Grey8", PNG_COLOR_TYPE_GRAY, 8},
        TwinCase {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The interlaced picture is read apart first: damage there fails the decode like any other.
TEST(PngCodec, DamagedInterlacedDataFailsAndLeavesTheTextureAsItWas)
{
    auto png = Written({"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16}, true);
    const std::string_view text(reinterpret_cast<const char*>(png.data()), png.size());
    const auto data = text.find("IDAT");
    ASSERT_NE(data, std::string_view::npos);
    // The chunk's data begins 4 bytes after the start of its name. Starting at 8 spares the first
    // four data bytes, including the two of the zlib header, and damages the 32 after them.
    for (std::size_t i = data + 8; i < data + 40; ++i)
        png[i] = 0xFF;
    // With the checksums matching again, the failure has to come from the compressed data itself
    // and not from the CRC check.
    CraftedPng::FixChunkCrcs(png);

    // The size differs from the file's 13 by 11, so even a texture that was merely resized would
    // fail the comparison below.
    Texture2D texture(2, 3);
    const Texture2D before = texture;
    const auto decoded = PngCodec::Decode(png, texture);
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.message.starts_with("PNG: ")) << decoded.message;
    EXPECT_EQ(texture, before);
}

/*
 * Writes a complete PNG into a byte vector and edits existing ones in place. Rows from the pixel
 * callback are collected, wrapped as a zlib stream and placed in an IDAT chunk between IHDR and
 * IEND; each chunk gets its length and CRC as it is appended. The editing functions rely on that
 * layout: an 8-byte signature, then chunks of 4 length bytes, 4 type bytes, the data and 4 CRC
 * bytes.
 */
#include "tests/Engine/Core/CraftedPng.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace testing_support {
namespace {

// 8 signature bytes plus the 4 length bytes of the first chunk. From here the width is at 12 + 4 =
// 16, the height at 20 and the CRC at 12 + 4 + 13 = 29.
constexpr std::size_t kIhdrTypeOffset = 12;
constexpr std::size_t kIhdrDataSize = 13;

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WriteBigEndian32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void PutChunk(std::vector<std::uint8_t>& png, std::string_view type, const std::vector<std::uint8_t>& data)
{
    PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    const auto start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    // The CRC is computed before the call appends anything, so the span is no longer in use if the
    // vector reallocates.
    PutBigEndian32(png, CraftedPng::Crc32(std::span(png).subspan(start)));
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes)
{
    // Both sums are reduced at every byte, so they stay below 65521 and b fits the upper 16 bits.
    // Empty input gives 1; the single byte 0x61 gives a = b = 98, so 0x00620062.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (auto byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// A zlib stream of uncompressed deflate blocks.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out {0x78, 0x01};
    std::size_t offset = 0;
    // The body runs at least once, so empty input still gets a block marked as last, with length
    // 0.
    do {
        // A stored block has a 16-bit length, so 70000 bytes are split into 65535 and 4465.
        const auto length = std::min<std::size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        // The length, then its ones' complement, low byte first, unlike the big-endian numbers
        // elsewhere in the format. Length 5 gives 05 00 FA FF.
        for (auto value : {length, ~length & 0xFFFF}) {
            out.push_back(static_cast<std::uint8_t>(value & 0xFF));
            out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        }
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
            raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBigEndian32(out, Adler32(raw));
    return out;
}

std::vector<std::uint8_t> Scanlines(int width, int height, bool alpha, const CraftedPng::PixelSource& pixel)
{
    std::vector<std::uint8_t> raw;
    for (int row = 0; row < height; ++row) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < width; ++x) {
            const auto c = pixel(x, row);
            raw.insert(raw.end(), {c.r, c.g, c.b});
            if (alpha)
                raw.push_back(c.a);
        }
    }
    return raw;
}

} // namespace

std::vector<std::uint8_t> CraftedPng::Make(int width, int height, bool alpha, const PixelSource& pixel)
{
    std::vector<std::uint8_t> png {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, then colour type 6 for RGBA or 2 for RGB, which must match the 4 or 3
    // bytes Scanlines writes for each pixel.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(alpha ? 6 : 2), 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(Scanlines(width, height, alpha, pixel)));
    PutChunk(png, "IEND", {});
    return png;
}

void CraftedPng::PatchSize(std::vector<std::uint8_t>& png, std::uint32_t width, std::uint32_t height)
{
    // The buffer must already hold the signature and a whole IHDR chunk, 33 bytes in all.
    WriteBigEndian32(&png[kIhdrTypeOffset + 4], width);
    WriteBigEndian32(&png[kIhdrTypeOffset + 8], height);
    const auto crc = Crc32(std::span(png).subspan(kIhdrTypeOffset, 4 + kIhdrDataSize));
    WriteBigEndian32(&png[kIhdrTypeOffset + 4 + kIhdrDataSize], crc);
}

void CraftedPng::FixChunkCrcs(std::vector<std::uint8_t>& png)
{
    std::size_t offset = 8;
    while (offset + 12 <= png.size()) {
        const std::size_t length = (std::size_t {png[offset]} << 24) | (std::size_t {png[offset + 1]} << 16)
            | (std::size_t {png[offset + 2]} << 8) | png[offset + 3];
        // The loop condition keeps this subtraction from wrapping. A chunk that claims more data
        // than is left ends the walk, and its bytes and those after it stay as they are.
        if (length > png.size() - offset - 12)
            return;
        const auto crc = Crc32(std::span(png).subspan(offset + 4, 4 + length));
        WriteBigEndian32(&png[offset + 8 + length], crc);
        offset += 12 + length;
    }
}

std::uint32_t CraftedPng::Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (auto byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace testing_support

#pragma once

#include "Engine/Core/Color32.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace testing_support {

// Builds PNG files byte by byte (stored deflate blocks, no libpng), so the decoder is checked
// against files it did not write, and so headers can be patched with a correct CRC.
class CraftedPng {
public:
    // pixel(x, rowFromTop) gives each pixel in file order: the first row is the top.
    using PixelSource = std::function<engine::Color32(int x, int rowFromTop)>;

    static std::vector<std::uint8_t> Make(int width, int height, bool alpha, const PixelSource& pixel);
    // Rewrites the declared size in IHDR and its CRC; the image data stays as it was.
    static void PatchSize(std::vector<std::uint8_t>& png, std::uint32_t width, std::uint32_t height);
    // Recomputes every chunk's CRC, so corrupted data gets past the checksums into the decoder.
    static void FixChunkCrcs(std::vector<std::uint8_t>& png);
    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
};

} // namespace testing_support

#pragma once

#include "Engine/Core/IoResult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class PictureFile;
class Texture2D;

// PNG through libpng's simplified API, which reports every decoding problem as a return value.
class PngCodec {
public:
    // Empty when libpng cannot encode.
    static std::vector<std::uint8_t> Encode(const Texture2D& texture);
    struct Header {
        bool ok = false; // false when the bytes do not start like a PNG
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };
    // The image's size from its header, without decoding any pixel.
    static Header ReadHeader(std::span<const std::uint8_t> bytes);
    // The same from a file's first bytes, reading as little of it as its chunks allow.
    static Header ReadHeader(const PictureFile& file);
    // Replaces `into` only when the whole image decodes within the texture load limits.
    static IoResult Decode(std::span<const std::uint8_t> bytes, Texture2D& into);
};

} // namespace engine

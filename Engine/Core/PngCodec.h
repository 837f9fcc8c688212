#pragma once

#include "Engine/Core/IoResult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture2D;

// PNG through libpng's simplified API, which reports every decoding problem as a return value.
class PngCodec {
public:
    // Empty when libpng cannot encode.
    static std::vector<std::uint8_t> Encode(const Texture2D& texture);
    // Replaces `into` only when the whole image decodes within the texture load limits.
    static IoResult Decode(std::span<const std::uint8_t> bytes, Texture2D& into);
};

} // namespace engine

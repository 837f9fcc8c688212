#pragma once

#include <cstdint>

namespace engine {

// One 8-bit-per-channel colour; alpha 255 is opaque.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

} // namespace engine

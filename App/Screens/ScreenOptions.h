#pragma once

#include <cstdint>
#include <optional>

namespace kelo {

// What the command line tells the screens.
struct ScreenOptions {
    // Fixes the brick loader's spawn spots, so that a game can be repeated.
    std::optional<std::uint32_t> seed;
};

} // namespace kelo

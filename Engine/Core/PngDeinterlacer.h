#pragma once

#include "Engine/Core/IoResult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// libpng's simplified reader corrupts Adam7 pictures of 16-bit samples (it merges each pass
// into a row buffer holding another row), while it reads their non-interlaced twins right. This
// builds that twin: the same chunks, the image data stored row after row.
class PngDeinterlacer {
public:
    // True for a PNG whose header declares 16-bit samples and Adam7 interlacing.
    static bool Needed(std::span<const std::uint8_t> png);
    // The twin of a PNG whose chunk lengths were checked; fails with libpng's reason.
    static IoResult MakeTwin(std::span<const std::uint8_t> png, std::vector<std::uint8_t>& twin);
};

} // namespace engine

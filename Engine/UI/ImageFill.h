#pragma once

#include "Engine/Core/Math.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace engine {

// The filled part of an image as a triangle fan in fractions of its rectangle ((0, 0) the
// bottom-left corner, (1, 1) the top-right): triangles (centre, rim[i], rim[i + 1]).
struct ImageFill {
    Vec2 centre {0, 0};
    std::vector<Vec2> rim;

    static ImageFill Of(const Image& image);
    static ImageFill Full();
    static ImageFill Horizontal(float amount, bool fromRight);
    // Clockwise or not, from the side named by `origin` (0 bottom, 1 right, 2 top, 3 left).
    static ImageFill Radial(float amount, int origin, bool clockwise);
};

} // namespace engine

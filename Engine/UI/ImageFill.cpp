/*
 * Works out the covered part of an image as a triangle fan in fractions of its rectangle. Of picks
 * the shape from the image's fill method; the radial one follows rays from the centre to the
 * edges. A horizontal or radial amount of 0 gives an empty rim, for which Graphic draws nothing.
 */
#include "Engine/UI/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where the ray from the centre at `degrees` (0 pointing right, counter-clockwise) leaves the rectangle.
Vec2 BoundaryPoint(float degrees)
{
    const Vec2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
    // Stretches the larger component to 0.5, which lands on an edge: at 45 degrees both reach 0.5,
    // the corner (1, 1).
    return Vec2(0.5f) + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
}

} // namespace

ImageFill ImageFill::Of(const Image& image)
{
    const float amount = image.FillAmount();
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        return Horizontal(amount, image.fillOrigin == 1);
    case Image::FillMethod::Radial360:
        return Radial(amount, image.fillOrigin, image.fillClockwise);
    case Image::FillMethod::None:
        break;
    }
    return Full();
}

ImageFill ImageFill::Full()
{
    return {{0, 0}, {{1, 0}, {1, 1}, {0, 1}}};
}

ImageFill ImageFill::Horizontal(float amount, bool fromRight)
{
    if (amount <= 0)
        return {};
    // An amount of 0.25 from the right covers x from 0.75 to 1.
    const float from = fromRight ? 1 - amount : 0;
    const float to = fromRight ? 1 : amount;
    return {{from, 0}, {{to, 0}, {to, 1}, {from, 1}}};
}

ImageFill ImageFill::Radial(float amount, int origin, bool clockwise)
{
    if (amount <= 0)
        return {};
    const float start = -90.0f + 90.0f * static_cast<float>(origin % 4);
    const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    // Every rectangle corner inside the sweep keeps the rim on the rectangle's edges.
    std::vector<float> angles {start};
    const float low = std::min(start, start + sweep);
    const float high = std::max(start, start + sweep);
    // Corner rays lie at 45 plus multiples of 90. Half a turn clockwise from the bottom spans -270
    // to -90 and picks up -225 and -135.
    for (float corner = std::floor((low - 45) / 90) * 90 + 45; corner < high; corner += 90)
        if (corner > low)
            angles.push_back(corner);
    angles.push_back(start + sweep);
    // Corners were found in rising order; a clockwise sweep needs them falling, or the fan would
    // fold over itself. Start and end stay in place.
    std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return clockwise ? a > b : a < b; });
    ImageFill fill {{0.5f, 0.5f}, {}};
    for (float angle : angles)
        fill.rim.push_back(BoundaryPoint(angle));
    return fill;
}

} // namespace engine

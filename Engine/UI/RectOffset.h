#pragma once

namespace engine {

// Space kept free inside the edges of a rectangle, in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

} // namespace engine

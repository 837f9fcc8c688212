#pragma once

#include "Engine/Core/Math.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its minimum corner, y grows upwards.
struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so two rectangles that share an edge never both contain a point of it.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    friend bool operator==(const RectF&, const RectF&) = default;
};

} // namespace engine

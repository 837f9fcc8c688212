#pragma once

#include "Engine/Core/Math.h"

namespace kelo {

// The length unit of a screen's world: the title's is the millimetre, the physics screens'
// the metre. Screen pieces take their distances in millimetres and convert with this.
struct WorldScale {
    float unitsPerMillimetre = 1;

    static constexpr WorldScale Millimetres() { return {1}; }
    static constexpr WorldScale Metres() { return {0.001f}; }

    constexpr float Of(float millimetres) const { return millimetres * unitsPerMillimetre; }
    constexpr engine::Vec3 Of(engine::Vec3 millimetres) const { return millimetres * unitsPerMillimetre; }
};

} // namespace kelo

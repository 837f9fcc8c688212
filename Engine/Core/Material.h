#pragma once

#include "Engine/Core/Math.h"

namespace engine {

// How a surface reflects light: diffuse colour plus a simple specular highlight.
struct Material {
    Vec4 color {0.8f, 0.8f, 0.8f, 1};
    float specular = 0.25f; // strength of the highlight, 0..1
    float shininess = 32; // exponent of the highlight
    Vec3 emission {0, 0, 0}; // added unlit, for glowing parts
    bool unlit = false; // shows `color` as is
};

} // namespace engine

#pragma once

#include "Engine/Core/Math.h"

namespace engine {

class World;

// Tells the world's canvases and window cameras the drawable size, so layout, hit testing
// and viewport math agree with what the renderer draws.
class ScreenMetrics {
public:
    static void Apply(World& world, glm::ivec2 drawableSize);
};

} // namespace engine

#pragma once

#include "Engine/Core/Math.h"

namespace engine {

// The one place that knows GL's clip space: ours keeps depth in 0..1, GL's in -1..1.
class GlClip {
public:
    static Mat4 FromWorldClip()
    {
        Mat4 convert(1);
        convert[2][2] = 2;
        convert[3][2] = -1;
        return convert;
    }
};

} // namespace engine

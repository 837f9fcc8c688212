#pragma once

#include "Engine/Render/ShaderProgram.h"

namespace engine {

class FrameBuffer;

// A cheap full-screen anti-aliasing pass in the manner of FXAA: where the luminance of a
// pixel's neighbours shows an edge, it blends along the edge; flat areas are copied as they
// are. Stands in for multisampling where each sample costs CPU time.
class EdgeSmoothing {
public:
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    // Draws the smoothed resolved picture of `source` into `target` (same size).
    void Apply(const FrameBuffer& source, const FrameBuffer& target) const;

private:
    ShaderProgram _program;
    unsigned _vertexArray = 0;
};

} // namespace engine

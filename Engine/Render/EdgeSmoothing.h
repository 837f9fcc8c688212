#pragma once

#include "Engine/Render/ShaderProgram.h"

namespace engine {

class FrameBuffer;

// A cheap full-screen anti-aliasing pass: where a pixel's luminance steps against its right or
// upper neighbour, it takes part of that neighbour's colour, turning stair-stepped edges into
// ramps; flat areas are copied as they are. Three unfiltered reads a pixel, since every read
// costs CPU time where it stands in for multisampling.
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

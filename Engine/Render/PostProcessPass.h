#pragma once

#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Render/ShaderProgram.h"

#include <memory>

namespace engine {

class FrameBuffer;

// The full-screen pass of a post-processing volume. On software rendering every full-size
// pixel costs, so all the work is done at an eighth of the width and height (a sparse
// downsample, a separable Gaussian across and up, the darker corners) and exactly one pass
// draws full size, mixing the sharp and blurred pictures and darkening them.
class PostProcessPass {
public:
    PostProcessPass();
    ~PostProcessPass();
    PostProcessPass(const PostProcessPass&) = delete;
    PostProcessPass& operator=(const PostProcessPass&) = delete;

    // Draws `source`'s resolved picture with the effect into `target` (same size).
    void Apply(const FrameBuffer& source, const FrameBuffer& target, const PostProcessVolume::Settings& settings);

private:
    void EnsureSmall(int width, int height);
    void DrawInto(const FrameBuffer& target, const ShaderProgram& program, unsigned texture) const;

    ShaderProgram _downsample;
    ShaderProgram _blur;
    ShaderProgram _blurAndVignette;
    ShaderProgram _mixed; // sharp and blurred
    ShaderProgram _blurred; // blurred only
    unsigned _vertexArray = 0;
    std::unique_ptr<FrameBuffer> _small; // the small picture, then its blur with the corners darkened
    std::unique_ptr<FrameBuffer> _across; // its horizontal blur
};

} // namespace engine

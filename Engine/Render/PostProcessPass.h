#pragma once

#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Render/ShaderProgram.h"

#include <memory>

namespace engine {

class FrameBuffer;

// The full-screen pass of a post-processing volume. On software rendering every full-size
// read costs, so the blur is made at a quarter of the width and height (a downsample, then a
// separable Gaussian across and up) and the full-size picture is read once more, where the
// sharp and blurred pictures are mixed, darkened and vignetted.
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
    ShaderProgram _mixed; // sharp and blurred
    ShaderProgram _blurred; // blurred only
    unsigned _vertexArray = 0;
    std::unique_ptr<FrameBuffer> _small; // the quarter-size picture, then its vertical blur
    std::unique_ptr<FrameBuffer> _across; // its horizontal blur
};

} // namespace engine

#pragma once

#include <string_view>

namespace engine {

// How the window's picture is anti-aliased. A software rasteriser pays for every multisample
// on the CPU (4x doubles the frame), so there one sample and a cheap edge-smoothing pass
// replace it; a GPU keeps 4x. An explicit sample count overrides the choice.
struct RenderQuality {
    int samples = 4;
    bool smoothEdges = false;

    static bool IsSoftwareRenderer(std::string_view glRenderer);
    // `requestedSamples` 0 picks from the renderer string (GL_RENDERER).
    static RenderQuality For(std::string_view glRenderer, int requestedSamples);
};

} // namespace engine

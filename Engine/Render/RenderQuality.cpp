#include "Engine/Render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

bool RenderQuality::IsSoftwareRenderer(std::string_view glRenderer)
{
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // Mesa's llvmpipe, softpipe and swrast, Google's SwiftShader, Windows' fallback adapter.
    static constexpr std::array<std::string_view, 6> kSoftware {
        "llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "basic render driver"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
        [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RenderQuality RenderQuality::For(std::string_view glRenderer, int requestedSamples)
{
    const int samples = requestedSamples > 0 ? requestedSamples : IsSoftwareRenderer(glRenderer) ? 1 : 4;
    // Smoothing stands in for multisampling only where there is none.
    return {samples, samples == 1};
}

} // namespace engine

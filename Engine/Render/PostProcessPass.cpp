#include "Engine/Render/PostProcessPass.h"

#include "Engine/Render/FrameBuffer.h"
#include "Engine/Render/FullScreenTriangle.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// One eighth of the width and height: each small pixel stands for an 8x8 block, read as four
// filtered taps of 2x2 spread over the block. The blur that follows hides the pixels skipped.
constexpr int kShrink = 8;

constexpr const char* kDownsample = R"(
uniform sampler2D uSource;
in vec2 vUv;
out vec4 fragColor;
void main()
{
    vec2 texel = 1.0 / vec2(textureSize(uSource, 0));
    vec3 sum = texture(uSource, vUv + texel * vec2(-2.0, -2.0)).rgb + texture(uSource, vUv + texel * vec2(2.0, -2.0)).rgb
        + texture(uSource, vUv + texel * vec2(-2.0, 2.0)).rgb + texture(uSource, vUv + texel * vec2(2.0, 2.0)).rgb;
    fragColor = vec4(sum * 0.25, 1.0);
}
)";

// A nine-tap Gaussian from five filtered reads along uStep. Compiled twice: the second, last
// pass also darkens the corners, which change too slowly across the picture to need more
// pixels than these; alpha keeps the corner factor for the sharp picture.
constexpr const char* kBlur = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
uniform float uVignette;
uniform float uAspect;
in vec2 vUv;
out vec4 fragColor;
void main()
{
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
    sum += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
    sum += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
#if VIGNETTE
    vec2 fromCentre = (vUv - 0.5) * vec2(uAspect, 1.0);
    float edge = smoothstep(0.3, 1.0, length(fromCentre) / length(vec2(uAspect, 1.0) * 0.5));
    float keep = 1.0 - uVignette * edge;
    fragColor = vec4(sum * keep, keep);
#else
    fragColor = vec4(sum, 1.0);
#endif
}
)";

// The one full-size pass. Compiled twice: with MIX_SHARP 0 a fully blurred picture skips the
// full-size read.
constexpr const char* kComposite = R"(
uniform sampler2D uSource;
uniform sampler2D uBlurred;
uniform float uBlur;
uniform float uBrightness;
in vec2 vUv;
out vec4 fragColor;
void main()
{
    vec4 blurred = texture(uBlurred, vUv);
#if MIX_SHARP
    vec3 sharp = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0).rgb * blurred.a;
    fragColor = vec4(mix(sharp, blurred.rgb, uBlur) * uBrightness, 1.0);
#else
    fragColor = vec4(blurred.rgb * uBrightness, 1.0);
#endif
}
)";

} // namespace

PostProcessPass::PostProcessPass()
    : _downsample(kFullScreenTriangleVertex, kDownsample)
    , _blur(kFullScreenTriangleVertex, std::string("#define VIGNETTE 0\n") + kBlur)
    , _blurAndVignette(kFullScreenTriangleVertex, std::string("#define VIGNETTE 1\n") + kBlur)
    , _mixed(kFullScreenTriangleVertex, std::string("#define MIX_SHARP 1\n") + kComposite)
    , _blurred(kFullScreenTriangleVertex, std::string("#define MIX_SHARP 0\n") + kComposite)
{
    glGenVertexArrays(1, &_vertexArray);
}

PostProcessPass::~PostProcessPass()
{
    glDeleteVertexArrays(1, &_vertexArray);
}

void PostProcessPass::EnsureSmall(int width, int height)
{
    if (_small && _small->Width() == width && _small->Height() == height)
        return;
    _small = std::make_unique<FrameBuffer>(width, height, 1, FrameBuffer::Depth::Without);
    _across = std::make_unique<FrameBuffer>(width, height, 1, FrameBuffer::Depth::Without);
}

void PostProcessPass::DrawInto(const FrameBuffer& target, const ShaderProgram& program, unsigned texture) const
{
    target.BindForDrawing();
    program.Use();
    program.Set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostProcessPass::Apply(
    const FrameBuffer& source, const FrameBuffer& target, const PostProcessVolume::Settings& settings)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_vertexArray);
    const float blur = std::clamp(settings.blur, 0.0f, 1.0f);
    const float aspect = static_cast<float>(target.Width()) / static_cast<float>(std::max(1, target.Height()));
    EnsureSmall(std::max(1, source.Width() / kShrink), std::max(1, source.Height() / kShrink));
    DrawInto(*_small, _downsample, source.ColorTexture());
    // The kernel reaches 3.2 steps; spread it over the radius asked for.
    const float step = std::max(0.0f, settings.blurRadius * static_cast<float>(_small->Height()) / 3.2f);
    _blur.Use();
    _blur.Set("uStep", Vec2(step / static_cast<float>(_small->Width()), 0));
    DrawInto(*_across, _blur, _small->ColorTexture());
    _blurAndVignette.Use();
    _blurAndVignette.Set("uStep", Vec2(0, step / static_cast<float>(_small->Height())));
    _blurAndVignette.Set("uVignette", std::clamp(settings.vignette, 0.0f, 1.0f));
    _blurAndVignette.Set("uAspect", aspect);
    DrawInto(*_small, _blurAndVignette, _across->ColorTexture());

    target.BindForDrawing();
    const ShaderProgram& composite = blur >= 1 ? _blurred : _mixed;
    composite.Use();
    composite.Set("uSource", 0);
    composite.Set("uBlurred", 1);
    composite.Set("uBlur", blur);
    composite.Set("uBrightness", std::max(0.0f, settings.brightness));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _small->ColorTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.ColorTexture());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

} // namespace engine

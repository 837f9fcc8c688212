#include "Engine/Render/EdgeSmoothing.h"

#include "Engine/Render/FrameBuffer.h"
#include "Engine/Render/FullScreenTriangle.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// Three unfiltered reads: the pixel, the one to its right and the one above. Where either
// neighbour's luminance differs enough, the pixel takes part of that neighbour's colour, the
// more the larger the step: stair-stepped edges turn into ramps, flat areas stay exact.
constexpr const char* kFragment = R"(
uniform sampler2D uSource;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main()
{
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uSource, 0) - 1;
    vec3 centre = texelFetch(uSource, at, 0).rgb;
    vec3 east = texelFetch(uSource, min(at + ivec2(1, 0), last), 0).rgb;
    vec3 north = texelFetch(uSource, min(at + ivec2(0, 1), last), 0).rgb;
    float m = Luma(centre);
    float stepEast = abs(Luma(east) - m);
    float stepNorth = abs(Luma(north) - m);
    float threshold = max(0.0312, m * 0.125);
    float weightEast = stepEast > threshold ? 0.25 + 0.25 * min(stepEast * 2.0, 1.0) : 0.0;
    float weightNorth = stepNorth > threshold ? 0.25 + 0.25 * min(stepNorth * 2.0, 1.0) : 0.0;
    float total = max(weightEast + weightNorth, 1.0);
    fragColor = vec4((centre * (total - weightEast - weightNorth) + east * weightEast + north * weightNorth) / total, 1.0);
}
)";

} // namespace

EdgeSmoothing::EdgeSmoothing()
    : _program(kFullScreenTriangleVertex, kFragment)
{
    glGenVertexArrays(1, &_vertexArray);
}

EdgeSmoothing::~EdgeSmoothing()
{
    glDeleteVertexArrays(1, &_vertexArray);
}

void EdgeSmoothing::Apply(const FrameBuffer& source, const FrameBuffer& target) const
{
    target.BindForDrawing();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _program.Use();
    _program.Set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source.ColorTexture());
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine

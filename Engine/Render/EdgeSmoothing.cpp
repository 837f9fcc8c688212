#include "Engine/Render/EdgeSmoothing.h"

#include "Engine/Render/FrameBuffer.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// One triangle covering the screen, made from the vertex index alone.
constexpr const char* kVertex = R"(
out vec2 vUv;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Five unfiltered reads: the pixel and its four direct neighbours. Where their luminance
// spans little, the pixel stays as it is; on an edge it is blended with the two neighbours
// across the edge, the more the further it stands from their average.
constexpr const char* kFragment = R"(
uniform sampler2D uSource;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main()
{
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uSource, 0) - 1;
    vec3 centre = texelFetch(uSource, at, 0).rgb;
    vec3 north = texelFetch(uSource, min(at + ivec2(0, 1), last), 0).rgb;
    vec3 south = texelFetch(uSource, max(at - ivec2(0, 1), ivec2(0)), 0).rgb;
    vec3 east = texelFetch(uSource, min(at + ivec2(1, 0), last), 0).rgb;
    vec3 west = texelFetch(uSource, max(at - ivec2(1, 0), ivec2(0)), 0).rgb;
    float m = Luma(centre);
    float n = Luma(north);
    float s = Luma(south);
    float e = Luma(east);
    float w = Luma(west);
    float low = min(m, min(min(n, s), min(e, w)));
    float high = max(m, max(max(n, s), max(e, w)));
    float range = high - low;
    if (range < max(0.0312, high * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    bool horizontalEdge = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
    vec3 across = horizontalEdge ? (north + south) * 0.5 : (east + west) * 0.5;
    float amount = clamp(abs((n + s + e + w) * 0.25 - m) / range, 0.0, 1.0);
    fragColor = vec4(mix(centre, across, amount * amount * 0.5 + 0.125), 1.0);
}
)";

} // namespace

EdgeSmoothing::EdgeSmoothing()
    : _program(kVertex, kFragment)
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

#pragma once

namespace engine {

// The vertex shader of the full-screen passes: one triangle covering the screen, made from the
// vertex index alone (drawn with three vertices and an empty vertex array), with vUv 0..1 over it.
constexpr const char* kFullScreenTriangleVertex = R"(
out vec2 vUv;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

} // namespace engine

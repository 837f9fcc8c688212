/*
 * Holds the GLSL text of two programs: one writes depth as seen from the light, the other shades
 * surfaces and compares them against that depth. Both apply uLightMatrix to the same world
 * positions, which is what makes the comparison meaningful. Uniform names must match the strings
 * given to ShaderProgram::Set, since a misspelt one is silently ignored.
 */
#pragma once

namespace engine {

// Shader sources in the common subset of GLSL 3.30 and GLSL ES 3.00 (ShaderProgram adds the
// version line).
struct SceneShaders {
    // Attribute locations 0 and 1 are fixed here and must agree with the mesh's vertex layout.
    static constexpr const char* litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vLightPosition;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLightPosition = uLightMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

    // Shadow compares slightly nearer the light than the surface, by more on slanted faces. With
    // diffuse 0.6 the slope is 0.8 / 0.6 = 1.33, so the offset is about 3.67 texels; the 0.05
    // floor and the cap of 10 bound it at grazing angles. Points outside the map count as lit.
    // With strength 0.8 and half the light blocked, lightLeft is 0.6. GLSL ES has no default
    // precision for sampler2DShadow, hence the first line.
    static constexpr const char* litFragment = R"(
precision highp sampler2DShadow;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform float uShininess;
uniform int uUnlit;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uShadowed;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

// Fraction of light blocked: one lookup, which the hardware filters as a bilinear 2x2
// comparison, so the edge is soft without more taps.
float Shadow(float slope)
{
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (uShadowed == 0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 0.0;
    float reference = p.z - uShadowTexel * (1.0 + 2.0 * slope);
    return 1.0 - texture(uShadowMap, vec3(p.xy, reference));
}

void main()
{
    if (uUnlit != 0) {
        fragColor = uColor;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    float facing = dot(n, toLight);
    float diffuse = max(facing, 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float highlight = facing > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), uShininess) : 0.0;
    float slope = clamp(sqrt(1.0 - diffuse * diffuse) / max(diffuse, 0.05), 0.0, 10.0);
    // Faces turned from the light get no direct light to shadow.
    float lightLeft = diffuse > 0.0 ? 1.0 - uShadowStrength * Shadow(slope) : 1.0;
    vec3 light = uAmbient + uLightColor * diffuse * lightLeft;
    vec3 color = uColor.rgb * light + uLightColor * uSpecular * highlight * lightLeft + uEmission;
    fragColor = vec4(min(color, vec3(1.0)), uColor.a);
}
)";

    // Needs positions alone, so the normal at location 1 goes unread.
    static constexpr const char* depthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightMatrix;
void main()
{
    gl_Position = uLightMatrix * uModel * vec4(aPosition, 1.0);
}
)";

    // The colour goes nowhere, as the shadow framebuffer has no colour buffer; depth is written by
    // the fixed pipeline.
    static constexpr const char* depthFragment = R"(
out vec4 fragColor;
void main()
{
    fragColor = vec4(1.0);
}
)";
};

} // namespace engine

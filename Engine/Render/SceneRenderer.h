#pragma once

#include "Engine/Core/Camera.h"
#include "Engine/Core/Light.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Render/FrameBuffer.h"
#include "Engine/Render/GpuCache.h"
#include "Engine/Render/GpuMesh.h"
#include "Engine/Render/ShaderProgram.h"
#include "Engine/Render/ShadowMap.h"

#include <vector>

namespace engine {

class World;

// Draws the 3D part of a frame: every active camera in depth order with every active mesh
// renderer, lit by the first active directional light and its shadow map. The shadow map is
// drawn again only when a shadow caster moved, changed, came or went, or the light turned.
class SceneRenderer {
public:
    explicit SceneRenderer(int shadowMapSize = 1024);

    // Clears `screen` to black and draws the cameras without a target texture into it. Those
    // with one draw only when a picture is asked for (Capture): reading pixels back stalls
    // the GPU.
    void Render(World& world, FrameBuffer& screen);
    // Draws `camera` into its target texture and stores the picture there; false without one.
    bool Capture(Camera& camera);
    // How many times the shadow map has been drawn.
    int ShadowPasses() const { return _shadowPasses; }

private:
    struct DrawItem {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        Mat4 model;
    };
    struct LightState {
        Vec3 direction {0, -1, 0};
        Vec3 color {0, 0, 0};
        Vec3 ambient {0.6f, 0.6f, 0.6f};
        float shadowStrength = 0;
        bool shadowed = false;
        Mat4 matrix {1};
    };

    struct ShadowCaster {
        const Mesh* mesh;
        long version;
        Mat4 model;
        friend bool operator==(const ShadowCaster&, const ShadowCaster&) = default;
    };

    std::vector<DrawItem> Gather(World& world);
    LightState PrepareLight(World& world, const std::vector<DrawItem>& items);
    Mat4 FitShadowFrustum(Vec3 direction, const std::vector<DrawItem>& items) const;
    void RenderShadowPass(const LightState& light, const std::vector<DrawItem>& items);
    void RenderCamera(Camera& camera, FrameBuffer& target, const LightState& light, const std::vector<DrawItem>& items);
    static std::vector<const DrawItem*> NearestFirst(const Camera& camera, const std::vector<DrawItem>& items);
    void SetLightUniforms(const LightState& light) const;
    void DrawLit(const DrawItem& item, const LightState& light) const;
    FrameBuffer& TargetOf(const Camera& camera);

    ShaderProgram _lit;
    ShaderProgram _depth;
    ShadowMap _shadowMap;
    GpuCache<const Mesh, GpuMesh> _meshes;
    GpuCache<RenderTexture, FrameBuffer> _targets;
    // What the shadow map holds.
    std::vector<ShadowCaster> _shadowCasters;
    Vec3 _shadowDirection {0};
    Mat4 _shadowMatrix {1};
    bool _shadowDrawn = false;
    int _shadowPasses = 0;
};

} // namespace engine

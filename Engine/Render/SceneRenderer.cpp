/*
 * Turns the world's mesh renderers into GL draw calls. Render, for the screen cameras, and
 * Capture, for one camera with a texture, take the same path: prune the GPU caches, gather a flat
 * list of items, prepare the light, then draw that list for each camera. The items hold raw
 * pointers to renderers and cached meshes, so they are valid only within the call and the caches
 * must not be pruned while they are in use. The shadow map outlives the call and is redrawn only
 * when the casters or the light's direction change.
 */
#include "Engine/Render/SceneRenderer.h"

#include "Engine/Core/World.h"
#include "Engine/Render/GlClip.h"
#include "Engine/Render/SceneShaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// The texture unit for the shadow map; the sampler uniform and the binding must both use it.
constexpr int kShadowUnit = 1;

void ClearRect(const ViewRect& rect, Vec4 color)
{
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering part
    // of the target would wipe what earlier cameras drew elsewhere. The test is switched off again
    // so that later clears are not cropped.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.width),
        static_cast<GLsizei>(rect.height));
    glClearColor(color.x, color.y, color.z, color.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Corner `index` (0..7) of a mesh's own bounding box.
Vec3 Corner(const GpuMesh& mesh, int index)
{
    // Each bit picks the high side of one axis: index 5 (binary 101) gives max x, min y, max z.
    return {(index & 1) ? mesh.BoundsMax().x : mesh.BoundsMin().x,
        (index & 2) ? mesh.BoundsMax().y : mesh.BoundsMin().y, (index & 4) ? mesh.BoundsMax().z : mesh.BoundsMin().z};
}

// Grows the world box [low, high] by the eight corners of a mesh's own box.
void GrowBounds(const GpuMesh& mesh, const Mat4& model, Vec3& low, Vec3& high)
{
    for (int corner = 0; corner < 8; ++corner) {
        // All eight corners are needed, since a rotation can make any of them the outermost.
        const Vec3 world(model * Vec4(Corner(mesh, corner), 1));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
}

// How far in front of the camera the mesh's box reaches at most (view z grows away from it).
float FarthestDepth(const GpuMesh& mesh, const Mat4& modelView)
{
    // Starts at the lowest float, not 0, so a box entirely behind the camera still gets its true
    // negative depth.
    float farthest = std::numeric_limits<float>::lowest();
    for (int corner = 0; corner < 8; ++corner)
        farthest = std::max(farthest, (modelView * Vec4(Corner(mesh, corner), 1)).z);
    return farthest;
}

} // namespace

SceneRenderer::SceneRenderer(int shadowMapSize)
    : _lit(SceneShaders::litVertex, SceneShaders::litFragment)
    , _depth(SceneShaders::depthVertex, SceneShaders::depthFragment)
    , _shadowMap(shadowMapSize)
{
}

void SceneRenderer::Render(World& world, FrameBuffer& screen)
{
    // Pruning comes before Gather, whose items point into the mesh cache.
    _meshes.Prune();
    _targets.Prune();
    const std::vector<DrawItem> items = Gather(world);
    const LightState light = PrepareLight(world, items);
    std::vector<Camera*> cameras = world.LiveComponents<Camera>();
    // Cameras with a target texture are drawn by Capture, not here.
    std::erase_if(cameras, [](const Camera* camera) { return camera->targetTexture != nullptr; });
    // Higher depths draw later and so on top. The stable sort keeps equal depths in the world's
    // order, so cameras that tie do not swap places.
    std::stable_sort(
        cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Cleared after the shadow pass, right before the cameras draw: a software rasteriser
    // then merges this clear with the first camera's instead of filling the screen twice.
    screen.BindForDrawing();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : cameras) {
        // The camera is told the screen size before RenderCamera asks it for its pixel rectangle
        // and projection.
        camera->SetScreenSize(screen.Width(), screen.Height());
        RenderCamera(*camera, screen, light, items);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool SceneRenderer::Capture(Camera& camera)
{
    if (!camera.targetTexture)
        return false;
    _meshes.Prune();
    _targets.Prune();
    World& world = camera.GetWorld();
    const std::vector<DrawItem> items = Gather(world);
    const LightState light = PrepareLight(world, items);
    FrameBuffer& target = TargetOf(camera);
    RenderCamera(camera, target, light, items);
    // ReadPixels reads the resolved pixels, so the resolve must come first.
    target.Resolve();
    camera.targetTexture->StoreContents(target.ReadPixels());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

std::vector<SceneRenderer::DrawItem> SceneRenderer::Gather(World& world)
{
    std::vector<DrawItem> items;
    for (const MeshRenderer* renderer : world.LiveComponents<MeshRenderer>()) {
        // The mesh and material are dereferenced later without another check, so renderers lacking
        // either are dropped here.
        if (!renderer->mesh || !renderer->material || renderer->mesh->Indices().empty())
            continue;
        // Renderers sharing a mesh share one GPU copy. The cache holds it through a unique_ptr, so
        // its address stays good while later renderers add entries.
        GpuMesh& mesh
            = _meshes.Get(renderer->mesh, [](const Mesh& source) { return std::make_unique<GpuMesh>(source); });
        // Uploading into the same object keeps pointers already stored in earlier items valid.
        if (mesh.Version() != renderer->mesh->Version())
            mesh.Upload(*renderer->mesh);
        items.push_back({renderer, &mesh, renderer->GetTransform().LocalToWorldMatrix()});
    }
    return items;
}

SceneRenderer::LightState SceneRenderer::PrepareLight(World& world, const std::vector<DrawItem>& items)
{
    LightState state;
    const std::vector<Light*> lights = world.LiveComponents<Light>();
    if (lights.empty())
        return state;
    // Only the first live light is used; with none, the default state is returned above.
    const Light& light = *lights.front();
    state.direction = glm::normalize(light.Direction());
    state.color = light.color * light.intensity;
    state.ambient = light.ambient;
    state.shadowStrength = light.shadows ? light.shadowStrength : 0.0f;
    state.shadowed = light.shadows;
    // Leaves the remembered shadow pass untouched, so it can be reused if shadows are switched
    // back on and nothing has moved.
    if (!state.shadowed)
        return state;
    std::vector<ShadowCaster> casters;
    // What the shadow map depends on besides the light's direction: which meshes cast, their
    // versions and where they stand. Moving a caster changes the list; changing a material's
    // colour does not.
    for (const DrawItem& item : items)
        if (item.renderer->castShadows)
            casters.push_back({item.renderer->mesh.get(), item.renderer->mesh->Version(), item.model});
    // Exact comparison is enough, since an unchanged scene gives the same values again. The old
    // matrix is returned with the old map because the map can only be looked up with the matrix it
    // was drawn with.
    if (_shadowDrawn && casters == _shadowCasters && state.direction == _shadowDirection) {
        state.matrix = _shadowMatrix;
        return state;
    }
    state.matrix = FitShadowFrustum(state.direction, items);
    RenderShadowPass(state, items);
    _shadowCasters = std::move(casters);
    _shadowDirection = state.direction;
    _shadowMatrix = state.matrix;
    _shadowDrawn = true;
    ++_shadowPasses;
    return state;
}

// An orthographic view along the light that holds every shadow caster.
Mat4 SceneRenderer::FitShadowFrustum(Vec3 direction, const std::vector<DrawItem>& items) const
{
    // The box starts inside out, so the first corner sets both ends. If it is still inside out
    // after the loop there were no casters, and it collapses to the origin.
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    for (const DrawItem& item : items)
        if (item.renderer->castShadows)
            GrowBounds(*item.mesh, item.model, low, high);
    if (low.x > high.x)
        low = high = Vec3(0);
    const Vec3 centre = (low + high) * 0.5f;
    // Half the box's diagonal is the radius of a sphere around it, which fits the view whatever
    // the light's direction. A 2 x 2 x 1 box has a diagonal of 3, so a radius of 1.5. The minimum
    // keeps the projection from having zero size.
    const float radius = std::max(glm::distance(low, high) * 0.5f, 0.01f);
    // The eye sits two radii before the centre, so the sphere spans depths of 1 to 3 radii. The
    // near and far planes at 0.5 and 3.5 leave half a radius spare at each end.
    const Mat4 pose
        = glm::translate(Mat4(1), centre - direction * (2 * radius)) * glm::mat4_cast(LookRotation(direction));
    const Mat4 projection = glm::orthoLH_ZO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
    // Applied right to left: world to light space, then depth to 0..1, then to GL's range, where 0
    // becomes -1 and 1 stays 1.
    return GlClip::FromWorldClip() * projection * glm::inverse(pose);
}

void SceneRenderer::RenderShadowPass(const LightState& light, const std::vector<DrawItem>& items)
{
    _shadowMap.BeginDepthPass();
    glEnable(GL_DEPTH_TEST);
    // Both sides of a triangle cast, so a thin sheet facing away from the light still throws a
    // shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding. It is global GL state, so it is switched off after the loop to
    // keep it out of the camera passes.
    glPolygonOffset(1.5f, 3.0f);
    _depth.Use();
    _depth.Set("uLightMatrix", light.matrix);
    for (const DrawItem& item : items) {
        if (!item.renderer->castShadows)
            continue;
        _depth.Set("uModel", item.model);
        item.mesh->Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::RenderCamera(
    Camera& camera, FrameBuffer& target, const LightState& light, const std::vector<DrawItem>& items)
{
    target.BindForDrawing();
    const ViewRect pixels = camera.PixelRect();
    ClearRect(pixels, camera.clearColor);
    // Must follow BindForDrawing, which sets a viewport covering the whole target.
    glViewport(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
        static_cast<GLsizei>(pixels.height));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our front faces wind clockwise; the projection keeps x right and y up, so they stay so on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    _lit.Use();
    _lit.Set("uViewProjection", GlClip::FromWorldClip() * camera.ProjectionMatrix() * camera.ViewMatrix());
    _lit.Set("uCameraPosition", camera.GetTransform().Position());
    SetLightUniforms(light);
    for (const DrawItem* item : NearestFirst(camera, items))
        DrawLit(*item, light);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Everything drawn is opaque, so the order only decides how many hidden pixels get shaded.
// Ordered by the far end of each box, a floor or desk, which reaches behind whatever stands
// on it, comes after it: the depth test then skips its covered pixels before shading them.
std::vector<const SceneRenderer::DrawItem*> SceneRenderer::NearestFirst(
    const Camera& camera, const std::vector<DrawItem>& items)
{
    const Mat4 view = camera.ViewMatrix();
    std::vector<std::pair<float, const DrawItem*>> byDepth;
    byDepth.reserve(items.size());
    for (const DrawItem& item : items)
        byDepth.emplace_back(FarthestDepth(*item.mesh, view * item.model), &item);
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const DrawItem*> ordered;
    ordered.reserve(byDepth.size());
    for (const auto& entry : byDepth)
        ordered.push_back(entry.second);
    return ordered;
}

void SceneRenderer::SetLightUniforms(const LightState& light) const
{
    _lit.Set("uLightDirection", light.direction);
    _lit.Set("uLightColor", light.color);
    _lit.Set("uAmbient", light.ambient);
    _lit.Set("uShadowStrength", light.shadowStrength);
    _lit.Set("uLightMatrix", light.matrix);
    // The width of one shadow map pixel in texture coordinates: 1/512 for a map of 512.
    _lit.Set("uShadowTexel", 1.0f / static_cast<float>(_shadowMap.Size()));
    _lit.Set("uShadowMap", kShadowUnit);
    _shadowMap.BindForSampling(kShadowUnit);
}

void SceneRenderer::DrawLit(const DrawItem& item, const LightState& light) const
{
    const Material& material = *item.renderer->material;
    _lit.Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
    // stretching x by 2 scales a normal's x by 0.5.
    _lit.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    _lit.Set("uColor", material.color);
    _lit.Set("uEmission", material.emission);
    _lit.Set("uSpecular", material.specular);
    _lit.Set("uShininess", material.shininess);
    _lit.Set("uUnlit", material.unlit ? 1 : 0);
    // Without a shadowed light, the matrix was never fitted and the map may hold an older pass, so
    // the lookup is turned off for every item.
    _lit.Set("uShadowed", light.shadowed && item.renderer->receiveShadows ? 1 : 0);
    item.mesh->Draw();
}

FrameBuffer& SceneRenderer::TargetOf(const Camera& camera)
{
    auto make = [](const RenderTexture& source) {
        return std::make_unique<FrameBuffer>(source.Width(), source.Height(), source.AntiAliasing());
    };
    // Found by the texture, not the camera: repeated captures, and cameras sharing one texture,
    // reuse the same buffer until the texture is freed and Prune drops it.
    return _targets.Get(camera.targetTexture, make);
}

} // namespace engine

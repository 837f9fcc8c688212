#pragma once

#include "Engine/Core/IRenderSystem.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/Render/RenderQuality.h"

#include <memory>

namespace engine {

class Camera;
class DeveloperOverlay;
class EdgeSmoothing;
class FrameBuffer;
class PostProcessPass;
class PostProcessVolume;
class SceneRenderer;
class UiRenderer;
class World;

struct RendererOptions {
    // Multisampling of the window's picture, where the GPU has it; 0 chooses from the GPU
    // (see RenderQuality), and one sample always comes with edge smoothing.
    int screenSamples = 0;
    int shadowMapSize = 512;
};

// Draws whole frames: the world's cameras into an off-screen picture, which its last pass
// (edge smoothing, post-processing, or a copy) puts into the window, then the canvases and
// (when shown) the developer overlay on top. Needs a current
// OpenGL 3.3 context with an ImGui context (the platform's window makes both); one renderer
// per ImGui context, since it owns ImGui's GL backend.
class Renderer : public IRenderSystem {
public:
    explicit Renderer(const RendererOptions& options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Leaves the finished frame in the window's framebuffer, ready to be swapped.
    void RenderFrame(World& world, glm::ivec2 drawableSize);
    // The frame just drawn, RGB24 with row 0 at the bottom: read from the window's back
    // buffer, so only until the buffers are swapped.
    Texture2D ReadScreen() const;
    bool Capture(Camera& camera) override;
    std::optional<float> TextWidth(std::string_view text, float size, bool bold) const override;

    void ToggleDeveloperOverlay() { _overlayVisible = !_overlayVisible; }
    bool DeveloperOverlayVisible() const { return _overlayVisible; }
    const RenderQuality& Quality() const { return _quality; }

private:
    void EnsureScreen(glm::ivec2 size);
    // The picture between smoothing and post-processing, made when both run.
    const FrameBuffer& Smoothed();
    void DrawUi(World& world, glm::ivec2 size);

    // The volume of the first screen camera whose post-processing layer applies one.
    static const PostProcessVolume* ScreenEffect(World& world);

    RendererOptions _options;
    RenderQuality _quality;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
    std::unique_ptr<DeveloperOverlay> _overlay;
    std::unique_ptr<EdgeSmoothing> _smoothing;
    std::unique_ptr<FrameBuffer> _screen;
    std::unique_ptr<FrameBuffer> _window;
    std::unique_ptr<FrameBuffer> _smoothed;
    std::unique_ptr<PostProcessPass> _postProcess; // made when first needed
    bool _overlayVisible = false;
};

} // namespace engine

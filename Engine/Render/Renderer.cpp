#include "Engine/Render/Renderer.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/World.h"
#include "Engine/Render/DeveloperOverlay.h"
#include "Engine/Render/EdgeSmoothing.h"
#include "Engine/Render/FrameBuffer.h"
#include "Engine/Render/PostProcessPass.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

namespace engine {

Renderer::Renderer(const RendererOptions& options)
    : _options(options)
{
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    _quality = RenderQuality::For(renderer, options.screenSamples);
    Log::Info("GL renderer " + renderer + ": " + std::to_string(_quality.samples) + " sample(s) a pixel"
        + (_quality.smoothEdges ? " and edge smoothing" : ""));
    if (_quality.smoothEdges)
        _smoothing = std::make_unique<EdgeSmoothing>();
    _scene = std::make_unique<SceneRenderer>(options.shadowMapSize);
    _ui = std::make_unique<UiRenderer>();
    _overlay = std::make_unique<DeveloperOverlay>();
    // The font atlas lives on the GPU from here on; ImGui's CPU copies of it are not read again.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui::GetIO().Fonts->ClearTexData();
}

Renderer::~Renderer()
{
    _processed.reset();
    _postProcess.reset();
    _smoothed.reset();
    _screen.reset();
    _smoothing.reset();
    _ui.reset();
    _scene.reset();
    ImGui_ImplOpenGL3_Shutdown();
}

void Renderer::RenderFrame(World& world, glm::ivec2 drawableSize)
{
    EnsureScreen(drawableSize);
    _screen->BindForDrawing();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _scene->Render(world, *_screen);
    // Multisampling is for the 3D edges; the UI brings its own anti-aliasing and is cheaper
    // drawn on the resolved picture.
    _screen->Resolve();
    const PostProcessVolume* effect = ScreenEffect(world);
    // A fully blurred picture shows no stair-stepped edges: smoothing them first is wasted.
    const bool smooth = _smoothing && !(effect && effect->settings.blur >= 1);
    if (smooth)
        _smoothing->Apply(*_screen, *_smoothed);
    _shown = smooth ? _smoothed.get() : _screen.get();
    if (effect) {
        if (!_postProcess)
            _postProcess = std::make_unique<PostProcessPass>();
        if (!_processed || _processed->Width() != _screen->Width() || _processed->Height() != _screen->Height())
            _processed
                = std::make_unique<FrameBuffer>(_screen->Width(), _screen->Height(), 1, FrameBuffer::Depth::Without);
        _postProcess->Apply(*_shown, *_processed, effect->settings);
        _shown = _processed.get();
    }
    _shown->BindResolvedForDrawing();
    DrawUi(world, drawableSize);
    _shown->BlitToWindow(drawableSize.x, drawableSize.y);
}

const PostProcessVolume* Renderer::ScreenEffect(World& world)
{
    for (const PostProcessLayer* layer : world.LiveComponents<PostProcessLayer>()) {
        const auto* camera = layer->GetComponent<Camera>();
        if (camera && camera->IsActiveAndEnabled() && !camera->targetTexture)
            if (const PostProcessVolume* volume = layer->ActiveVolume())
                return volume;
    }
    return nullptr;
}

Texture2D Renderer::ReadScreen() const
{
    return _shown ? _shown->ReadPixels() : Texture2D(1, 1, TextureFormat::RGB24);
}

bool Renderer::Capture(Camera& camera)
{
    return _scene->Capture(camera);
}

void Renderer::EnsureScreen(glm::ivec2 size)
{
    size = glm::max(size, glm::ivec2(1));
    if (_screen && _screen->Width() == size.x && _screen->Height() == size.y)
        return;
    _screen = std::make_unique<FrameBuffer>(size.x, size.y, _quality.samples);
    if (_smoothing)
        _smoothed = std::make_unique<FrameBuffer>(size.x, size.y, 1, FrameBuffer::Depth::Without);
}

void Renderer::DrawUi(World& world, glm::ivec2 size)
{
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    _ui->Draw(world, *ImGui::GetBackgroundDrawList(), Vec2(size));
    if (_overlayVisible)
        _overlay->Draw(world);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine

/*
 * Draws a frame by handing one picture pointer from step to step: the resolved 3D scene, then edge
 * smoothing if this renderer has it, then the post effect if a camera asks for one. Whichever step
 * runs last writes into the window's back buffer, and a plain copy steps in when neither runs. The
 * UI is drawn over the result. The scene picture, the window wrapper and the in-between picture
 * share one size and are replaced together when it changes.
 */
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
    // The GLSL version line has to suit the context, and desktop GL and GL ES accept different
    // ones.
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    // glGetString may return null, and a std::string must not be built from that.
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
    // Members would otherwise be destroyed only after this body has run, so these resets free
    // their GL resources before ImGui's backend shuts down.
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
    // Has to come first: everything below dereferences _screen and _window.
    EnsureScreen(drawableSize);
    _scene->Render(world, *_screen);
    // Multisampling is for the 3D edges; the UI brings its own anti-aliasing and is cheaper
    // drawn on the resolved picture.
    _screen->Resolve();
    // The last full-screen pass draws straight into the window: a copy there costs as much as
    // a pass on software rendering.
    const FrameBuffer* picture = _screen.get();
    const PostProcessVolume* effect = ScreenEffect(world);
    // A fully blurred picture shows no stair-stepped edges: smoothing them first is wasted.
    if (_smoothing && !(effect && effect->settings.blur >= 1)) {
        // A pass cannot sample the texture it draws into, so with an effect still to come the
        // smoothing writes to a picture of its own. With one sample and a blur of 0.5 the path is
        // _screen, _smoothed, window.
        const FrameBuffer& target = effect ? Smoothed() : *_window;
        _smoothing->Apply(*picture, target);
        picture = &target;
    }
    if (effect) {
        if (!_postProcess)
            _postProcess = std::make_unique<PostProcessPass>();
        _postProcess->Apply(*picture, *_window, effect->settings);
        picture = _window.get();
    }
    // True only when neither pass ran, for example with four samples and no effect.
    if (picture != _window.get())
        picture->BlitToWindow(_window->Width(), _window->Height());
    _window->BindForDrawing();
    DrawUi(world, drawableSize);
}

const PostProcessVolume* Renderer::ScreenEffect(World& world)
{
    // The first match in the world's component order wins, whatever the cameras' depths. The
    // returned volume still belongs to the scene, so the pointer is used within the frame and not
    // kept.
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
    // Before the first frame there is no window buffer to read, so a 1x1 picture is returned.
    return _window ? _window->ReadPixels() : Texture2D(1, 1, TextureFormat::RGB24);
}

std::optional<float> Renderer::TextWidth(std::string_view text, float size, bool bold) const
{
    return _ui->TextWidth(text, size, bold);
}

bool Renderer::Capture(Camera& camera)
{
    return _scene->Capture(camera);
}

void Renderer::EnsureScreen(glm::ivec2 size)
{
    // A size of 0 by 720 becomes 1 by 720, so no buffer is created with an empty side.
    size = glm::max(size, glm::ivec2(1));
    if (_screen && _screen->Width() == size.x && _screen->Height() == size.y)
        return;
    _screen = std::make_unique<FrameBuffer>(size.x, size.y, _quality.samples);
    _window = FrameBuffer::Window(size.x, size.y);
    _smoothed.reset();
}

const FrameBuffer& Renderer::Smoothed()
{
    // No size check is needed, because EnsureScreen drops this picture whenever the size changes.
    if (!_smoothed)
        _smoothed = std::make_unique<FrameBuffer>(_screen->Width(), _screen->Height(), 1, FrameBuffer::Depth::Without);
    return *_smoothed;
}

void Renderer::DrawUi(World& world, glm::ivec2 size)
{
    ImGuiIO& io = ImGui::GetIO();
    // The size is already in pixels, hence the scale of 1 below.
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // ImGui draws the background list beneath its windows, so the canvases stay under them.
    _ui->Draw(world, *ImGui::GetBackgroundDrawList(), Vec2(size));
    if (_overlayVisible)
        _overlay->Draw(world);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine

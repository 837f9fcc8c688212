/*
 * Ties an ImGui context to SDL input for the lifetime of the object. Events go in through
 * ProcessEvent, then NewFrame readies them for the coming frame. A GL context must be current at
 * construction, as it is handed to the backend.
 */
#include "Engine/Platform/ImGuiSdlBinding.h"

#include "Engine/Platform/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine {

ImGuiSdlBinding::ImGuiSdlBinding(Window& window)
    : _window(window)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without a file name ImGui does not save its window layout to disk.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), SDL_GL_GetCurrentContext());
}

ImGuiSdlBinding::~ImGuiSdlBinding()
{
    // The backend keeps its data in the context, so it has to shut down first.
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiSdlBinding::ProcessEvent(const SDL_Event& event) const
{
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    // Releases and motion are never claimed, so a press the UI has already received still gets its
    // release.
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEWHEEL;
    const bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT;
    return (pointer && io.WantCaptureMouse) || (keyboard && io.WantCaptureKeyboard);
}

void ImGuiSdlBinding::NewFrame() const
{
    ImGui_ImplSDL2_NewFrame();
    // The renderer draws everything in drawable pixels, so ImGui works in them too.
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 scale = _window.PixelScale();
    const glm::ivec2 drawable = _window.DrawableSize();
    io.DisplaySize = ImVec2(static_cast<float>(drawable.x), static_cast<float>(drawable.y));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui marks a missing mouse with -FLT_MAX, which must not be scaled. A real position of 300
    // at scale 2 becomes 600.
    if (io.MousePos.x > -FLT_MAX)
        io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
}

} // namespace engine

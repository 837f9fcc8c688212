#pragma once

#include "Engine/Core/Math.h"

union SDL_Event;

namespace engine {

class Window;

// The ImGui context of a window and its SDL input binding. The app's own UI never reads
// ImGui input; only the developer overlay does.
class ImGuiSdlBinding {
public:
    explicit ImGuiSdlBinding(Window& window);
    ~ImGuiSdlBinding();
    ImGuiSdlBinding(const ImGuiSdlBinding&) = delete;
    ImGuiSdlBinding& operator=(const ImGuiSdlBinding&) = delete;

    // Passes an event on; true when the overlay wants the mouse or keyboard to itself.
    bool ProcessEvent(const SDL_Event& event) const;
    // Starts ImGui's input frame, in drawable pixels.
    void NewFrame() const;

private:
    Window& _window;
};

} // namespace engine

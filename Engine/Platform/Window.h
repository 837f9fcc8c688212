#pragma once

#include "Engine/Core/Math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class ImGuiSdlBinding;

struct WindowOptions {
    int width = 1280;
    int height = 800;
    std::string title = "KELO Companion";
    bool visible = true;
    // Swaps wait for the display's refresh; false lets them go as fast as frames are drawn.
    bool vsync = true;
};

// The app's one window with its OpenGL 3.3 core context (current on this thread) and the
// developer UI context bound to it.
class Window {
public:
    // True when a display can be reached; the app runs headless otherwise.
    static bool DisplayAvailable();
    // Null, with the reason logged, when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in screen coordinates, as the window manager sees it.
    glm::ivec2 Size() const;
    // Size in pixels, larger than Size() on HiDPI screens; everything draws in these.
    glm::ivec2 DrawableSize() const;
    // Pixels per screen coordinate.
    Vec2 PixelScale() const;
    void SwapBuffers() const;
    // Whether swaps wait for the display's refresh: vertical sync was accepted and the
    // display says how often it refreshes (Xvfb says 0).
    bool VsyncPaces() const { return _vsyncPaces; }
    // Refreshes per second of the window's display; 0 when it does not say.
    int RefreshRate() const;
    // Brings the window back from the task bar and in front of the others.
    void Raise() const;

    SDL_Window* Handle() const { return _window; }
    ImGuiSdlBinding& DeveloperUi() const { return *_developerUi; }

private:
    Window(SDL_Window* window, void* context);

    SDL_Window* _window;
    void* _context;
    bool _vsyncPaces = false;
    std::unique_ptr<ImGuiSdlBinding> _developerUi;
};

} // namespace engine

/*
 * Creates and owns the SDL window, its OpenGL context and the ImGui binding. Open starts SDL
 * video, sets the context attributes, then makes the window and the context, undoing the earlier
 * steps if one fails. SDL counts subsystem starts, so each successful InitVideo is paired with one
 * SDL_QuitSubSystem: in DisplayAvailable, on Open's failure path or in the destructor.
 */
#include "Engine/Platform/Window.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/ImGuiSdlBinding.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

namespace engine {

namespace {

// Video only: the app must start without a sound device, and audio opens its own subsystem.
bool InitVideo()
{
    // These two hints stop SDL from making touch events out of the mouse and mouse events out of
    // touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// SDL reads these attributes while creating the window and context, so they must be set before
// both.
void RequestCoreContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Every 3D picture is drawn off-screen; the window only receives flat passes and the UI.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

} // namespace

bool Window::DisplayAvailable()
{
    if (!InitVideo())
        return false;
    // SDL falls back to drivers that show nothing; those mean there is no display.
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy";
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options)
{
    if (!InitVideo()) {
        Log::Error(std::string("window: no display: ") + SDL_GetError());
        return nullptr;
    }
    RequestCoreContext();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI
        | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    // Without a window the context stays null too, so one check covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // Logged before the cleanup, as further SDL calls may replace the error text.
        Log::Error(std::string("window: cannot create an OpenGL 3.3 core window: ") + SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Vertical sync paces the loop on a real display; Xvfb has none and refuses, harmlessly.
    const bool vsync = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
    Log::Info(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // The constructor is private, so std::make_unique could not reach it.
    auto opened = std::unique_ptr<Window>(new Window(window, context));
    opened->_vsyncPaces = vsync && opened->RefreshRate() > 0;
    return opened;
}

int Window::RefreshRate() const
{
    SDL_DisplayMode mode {};
    const int display = SDL_GetWindowDisplayIndex(_window);
    // SDL gives a negative index when it cannot tell the display; that and a failed mode query
    // both give 0.
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

Window::Window(SDL_Window* window, void* context)
    : _window(window)
    , _context(context)
    , _developerUi(std::make_unique<ImGuiSdlBinding>(*this))
{
}

// Tears down in reverse: the ImGui binding goes while context and window still exist, then the
// context, then its window, and video last.
Window::~Window()
{
    _developerUi.reset();
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Raise() const
{
    if ((SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0)
        SDL_RestoreWindow(_window);
    SDL_RaiseWindow(_window);
}

glm::ivec2 Window::Size() const
{
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const
{
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

Vec2 Window::PixelScale() const
{
    const glm::ivec2 size = Size();
    // A window without area gets a scale of 1 rather than a division by zero. Otherwise 2560x1600
    // pixels over 1280x800 gives (2, 2).
    return size.x > 0 && size.y > 0 ? Vec2(DrawableSize()) / Vec2(size) : Vec2(1);
}

void Window::SwapBuffers() const
{
    SDL_GL_SwapWindow(_window);
}

} // namespace engine

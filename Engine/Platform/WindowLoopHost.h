#pragma once

#include "Engine/Core/IFrameLoopHost.h"

union SDL_Event;

namespace engine {

class Window;

// The frame loop's platform on SDL: it sleeps on SDL's event wait (which wakes for input and
// window events on X11, Wayland and Android alike, where there is no descriptor of the
// window's connection to poll), reads the window's state from SDL, and follows focus from
// the focus events, as a window never focused by a window manager (Xvfb) counts as focused.
class WindowLoopHost final : public IFrameLoopHost {
public:
    explicit WindowLoopHost(const Window& window);
    ~WindowLoopHost() override;
    WindowLoopHost(const WindowLoopHost&) = delete;
    WindowLoopHost& operator=(const WindowLoopHost&) = delete;

    double Now() override;
    bool WaitForEvents(double seconds) override;
    void Sleep(double seconds) override;
    bool Hidden() override;
    bool Focused() override { return _focused; }

private:
    static int Watch(void* self, SDL_Event* event);

    const Window& _window;
    bool _focused = true;
};

} // namespace engine

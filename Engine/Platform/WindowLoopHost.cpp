/*
 * Gives the frame loop its clock, its waits and the window's state. Waiting only looks at SDL's
 * queue and leaves the events there for whoever polls next, while focus is tracked by a watch
 * registered for this object's lifetime.
 */
#include "Engine/Platform/WindowLoopHost.h"

#include "Engine/Platform/Window.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

WindowLoopHost::WindowLoopHost(const Window& window)
    : _window(window)
{
    SDL_AddEventWatch(&WindowLoopHost::Watch, this);
}

WindowLoopHost::~WindowLoopHost()
{
    SDL_DelEventWatch(&WindowLoopHost::Watch, this);
}

// SDL calls this as an event is queued, not when it is polled, and ignores a watch's return value.
int WindowLoopHost::Watch(void* self, SDL_Event* event)
{
    if (event->type == SDL_WINDOWEVENT) {
        auto& host = *static_cast<WindowLoopHost*>(self);
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            host._focused = true;
        else if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            host._focused = false;
    }
    return 0;
}

double WindowLoopHost::Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A wait of 0.0042 s becomes 5 ms. Zero or less does not block: it gathers input and tells whether
// anything is queued.
bool WindowLoopHost::WaitForEvents(double seconds)
{
    // Rounded up: a wait cut short wakes the loop again for nothing.
    const int milliseconds = static_cast<int>(std::ceil(seconds * 1000));
    if (milliseconds <= 0) {
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    // The null event pointer leaves the event in the queue.
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

void WindowLoopHost::Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool WindowLoopHost::Hidden()
{
    return (SDL_GetWindowFlags(_window.Handle()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

} // namespace engine

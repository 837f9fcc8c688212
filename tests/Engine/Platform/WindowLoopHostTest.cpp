/*
 * Checks what WindowLoopHost reports about SDL's event queue and the fixture's window. One host
 * goes through all the steps in turn, so their order matters: the default focus is read before any
 * focus event is pushed, and the queue is flushed where leftover events would answer the next
 * wait.
 */
#include "Engine/Platform/WindowLoopHost.h"
#include "tests/Engine/Platform/WindowFixture.h"

#include <SDL.h>

namespace {

using WindowLoopHostTest = testing_support::WindowFixture;

// What the frame loop learns from SDL: whether events wait, whether the window shows, whether
// it has the focus.
TEST_F(WindowLoopHostTest, SeesEventsTheWindowsStateAndItsFocus)
{
    engine::WindowLoopHost host(*window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(host.WaitForEvents(0)) << "nothing waits";
    EXPECT_FALSE(host.WaitForEvents(0.01)) << "a wait with nothing arriving times out";

    SDL_Event key {};
    key.type = SDL_KEYDOWN;
    SDL_PushEvent(&key);
    EXPECT_TRUE(host.WaitForEvents(5)) << "an event ends the wait";
    EXPECT_TRUE(host.WaitForEvents(0)) << "and stays queued for the frame";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    EXPECT_TRUE(host.Hidden()) << "the fixture's window is made hidden";
    SDL_ShowWindow(window->Handle());
    EXPECT_FALSE(host.Hidden());
    SDL_HideWindow(window->Handle());
    EXPECT_TRUE(host.Hidden());

    EXPECT_TRUE(host.Focused()) << "never focused by a window manager counts as focused";
    SDL_Event focus {};
    focus.type = SDL_WINDOWEVENT;
    // The event names the fixture's window by its id. Nothing polls between a push and the
    // Focused() call after it, so the answer must change as soon as the event is pushed.
    focus.window.windowID = SDL_GetWindowID(window->Handle());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_FALSE(host.Focused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    EXPECT_TRUE(host.Focused());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace

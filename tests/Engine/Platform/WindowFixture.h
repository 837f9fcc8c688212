#pragma once

#include "Engine/Platform/Window.h"
#include "tests/Engine/Platform/XvfbServer.h"
#include "tests/Support/EngineFixture.h"

#include <SDL.h>

#include <cstdlib>

#include <memory>

namespace testing_support {

// A world with a hidden 320 x 240 window on the test program's private X server; its GL
// context is current.
class WindowFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override
    {
        ASSERT_TRUE(XvfbServer::Shared().Running()) << "Xvfb did not start";
        // SDL would otherwise reach for (or launch) a session bus the tests never need.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        // Keeps the display, and with it the GL driver, loaded until the process exits, so
        // the leak checker can still name the driver's own allocations.
        static const bool videoHeld = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        ASSERT_TRUE(videoHeld);
        window = engine::Window::Open({.width = kWidth, .height = kHeight, .visible = false});
        ASSERT_NE(window, nullptr);
    }

    std::unique_ptr<engine::Window> window;
};

} // namespace testing_support

#pragma once

#include "Engine/Platform/Window.h"
#include "tests/Engine/Render/XvfbServer.h"
#include "tests/Support/EngineFixture.h"

#include <memory>

namespace testing_support {

// A world with a hidden window on a private X server; the GL context is current.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xvfb.Running()) << "Xvfb did not start";
        window = engine::Window::Open({.width = 320, .height = 240, .visible = false});
        ASSERT_NE(window, nullptr);
    }

    XvfbServer xvfb;
    std::unique_ptr<engine::Window> window;
};

} // namespace testing_support

#pragma once

#include "Engine/Platform/Window.h"
#include "tests/Engine/Platform/XvfbServer.h"
#include "tests/Support/EngineFixture.h"

#include <memory>

namespace testing_support {

// A world with a hidden 320 x 240 window on a private X server; its GL context is current.
class WindowFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override
    {
        ASSERT_TRUE(xvfb.Running()) << "Xvfb did not start";
        window = engine::Window::Open({.width = kWidth, .height = kHeight, .visible = false});
        ASSERT_NE(window, nullptr);
    }

    XvfbServer xvfb;
    std::unique_ptr<engine::Window> window;
};

} // namespace testing_support

#pragma once

#include "App/Screens/ControlScreen.h"
#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/DataPaths.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace testing_support {

// The app's screens headless, over a data folder of the test's own.
class AppScreenFixture : public EngineFixture {
protected:
    void SetUp() override { kelo::RegisterScreens(world); }
    void Open(const char* screen = kelo::ControlScreen::kName)
    {
        ASSERT_TRUE(world.LoadScreen(screen));
        Step();
    }

    TempDir data;
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
};

} // namespace testing_support

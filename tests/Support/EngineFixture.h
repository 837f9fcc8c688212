#pragma once

#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/World.h"
#include "tests/Support/LogGuard.h"

#include <gtest/gtest.h>

namespace testing_support {

// A headless world stepped with a fixed clock; fails on any unexpected error log line.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Step(int frames = 1, double seconds = kFrame) { runner.RunFrames(frames, seconds); }
    // Tear the world down while the derived fixture's members are still alive.
    void TearDown() override { world.Shutdown(); }

    LogGuard log;
    engine::World world;
    engine::FrameRunner runner{world};
};

} // namespace testing_support

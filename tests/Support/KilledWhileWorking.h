#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>

namespace testing_support {

// How many times a kill test kills its writer: `fallback`, or KELO_CRASH_TRIALS when set (a
// longer run by hand).
int CrashTrials(int fallback);

// Forks a child running `work` (which writes a byte to the descriptor it is given once it has
// got going), kills it after a random time of up to `longest` and reaps it; a failure when it
// never got going or ended by itself. The kill tests' way of stopping a writer mid-write.
::testing::AssertionResult KilledWhileWorking(
    const std::function<void(int ready)>& work, std::chrono::microseconds longest, std::mt19937& random);

} // namespace testing_support

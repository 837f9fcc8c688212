#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace testing_support {

// Named pipes nobody writes to: opening one to read waits for a writer unless the opener asks
// not to wait.
class Fifo {
public:
    static void Make(const std::filesystem::path& path);

    // Runs `read` and fails the test unless it returns within a few seconds. A reader stuck on
    // one of `fifos` is then released by opening its write end, so the test ends either way.
    static void ExpectReturnsPromptly(
        const std::vector<std::filesystem::path>& fifos, const std::function<void()>& read);
};

} // namespace testing_support

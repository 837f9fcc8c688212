#include "tests/Support/Fifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

void Fifo::Make(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

void Fifo::ExpectReturnsPromptly(const std::vector<std::filesystem::path>& fifos, const std::function<void()>& call)
{
    std::atomic<bool> done = false;
    std::thread reader([&] {
        call();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(done) << "the call waited on a FIFO";
    // A reader waits for a writer and a writer for a reader: open the other end. The read ends
    // stay open until the call is over, so that what a released writer writes has a place.
    std::vector<int> readEnds;
    while (!done) {
        for (const auto& fifo : fifos) {
            if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
            if (const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK); fd >= 0)
                readEnds.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    for (const int fd : readEnds)
        ::close(fd);
}

} // namespace testing_support

/*
 * Stops a writer at a random moment by forking it and sending SIGKILL. The child's first byte
 * through a pipe starts the clock, so its start-up time is not part of the random delay.
 */
#include "tests/Support/KilledWhileWorking.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

int CrashTrials(int fallback)
{
    const char* configured = std::getenv("KELO_CRASH_TRIALS");
    return configured ? std::atoi(configured) : fallback;
}

::testing::AssertionResult KilledWhileWorking(
    const std::function<void(int ready)>& work, std::chrono::microseconds longest, std::mt19937& random)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return ::testing::AssertionFailure() << "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "no fork";
    if (child == 0) {
        work(ready[1]);
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end by now, so a child that exits without writing ends
    // this read with 0 instead of blocking it.
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (started)
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, longest.count())(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!started || !WIFSIGNALED(status))
        return ::testing::AssertionFailure() << "the child stopped by itself with " << status;
    return ::testing::AssertionSuccess();
}

} // namespace testing_support

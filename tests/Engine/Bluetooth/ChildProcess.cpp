/*
 * Forks and execs a program with at most one argument, then on Stop ends it with SIGTERM and reaps
 * it.
 */
#include "tests/Engine/Bluetooth/ChildProcess.h"

#include <csignal>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

ChildProcess::ChildProcess(const std::string& program, const std::string& argument)
{
    _pid = fork();
    if (_pid == 0) {
        execl(program.c_str(), program.c_str(), argument.empty() ? nullptr : argument.c_str(), nullptr);
        // Reached if exec failed; _exit skips the atexit handlers copied from the parent.
        _exit(127);
    }
    if (_pid < 0)
        throw std::runtime_error("cannot start " + program);
}

void ChildProcess::Stop()
{
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    // Makes a second Stop, such as the destructor's, return early.
    _pid = -1;
}

} // namespace testing_support

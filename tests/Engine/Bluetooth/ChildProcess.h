#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// A child process, killed and reaped when this goes.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::string& argument);
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    void Stop();

private:
    pid_t _pid = -1;
};

} // namespace testing_support

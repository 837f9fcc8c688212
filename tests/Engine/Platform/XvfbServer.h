#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// A private X server: picks a free display number itself, points DISPLAY at it and stops it
// (by its pid) when destroyed.
class XvfbServer {
public:
    // One server for the whole test program, started on first use and stopped at exit.
    static const XvfbServer& Shared();

    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return _pid > 0; }
    const std::string& Display() const { return _display; }

private:
    void Stop();

    pid_t _pid = -1;
    std::string _display;
};

} // namespace testing_support

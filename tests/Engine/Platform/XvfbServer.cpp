/*
 * Starts Xvfb as a child process and stops it again. The child inherits the write end of a pipe
 * and reports its display number there, while the constructor blocks until the line arrives. Only
 * then is DISPLAY set, so clients find a server that is ready.
 */
#include "tests/Engine/Platform/XvfbServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Reads the display number Xvfb writes once it accepts connections.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number;
}

} // namespace

const XvfbServer& XvfbServer::Shared()
{
    static const XvfbServer server;
    return server;
}

XvfbServer::XvfbServer()
{
    int ends[2];
    if (pipe(ends) != 0)
        return;
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    _pid = fork();
    if (_pid == 0) {
        const std::string fd = std::to_string(ends[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a child that exits without writing ends the read with an
    // empty number instead of blocking it forever.
    close(ends[1]);
    const std::string number = _pid > 0 ? ReadDisplayNumber(ends[0]) : "";
    close(ends[0]);
    if (number.empty()) {
        Stop();
        return;
    }
    _display = ":" + number;
    setenv("DISPLAY", _display.c_str(), 1);
}

XvfbServer::~XvfbServer()
{
    Stop();
}

void XvfbServer::Stop()
{
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
}

} // namespace testing_support

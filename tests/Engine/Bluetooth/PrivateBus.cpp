/*
 * Starts a dbus-daemon, reads its address and pid from its output, and points
 * DBUS_SYSTEM_BUS_ADDRESS at it until the object is destroyed.
 */
#include "tests/Engine/Bluetooth/PrivateBus.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {
std::string ReadLine(FILE* stream)
{
    char line[512];
    if (std::fgets(line, sizeof line, stream) == nullptr)
        return {};
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
} // namespace

PrivateBus::PrivateBus()
{
    FILE* output = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    if (output == nullptr)
        throw std::runtime_error("cannot start dbus-daemon");
    // The address is taken from the first line and the pid from the second. ReadLine returns an
    // empty string at the end of the output, which the check below turns into an exception.
    _address = ReadLine(output);
    const std::string pid = ReadLine(output);
    pclose(output);
    if (_address.empty() || pid.empty())
        throw std::runtime_error("dbus-daemon printed no address");
    _pid = static_cast<pid_t>(std::stol(pid));
    setenv("DBUS_SYSTEM_BUS_ADDRESS", _address.c_str(), 1);
}

PrivateBus::~PrivateBus()
{
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (_pid > 0)
        kill(_pid, SIGTERM);
}

} // namespace testing_support

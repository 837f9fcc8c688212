#pragma once

#include <string>
#include <sys/types.h>

namespace testing_support {

// A dbus-daemon of this test alone, named as the system bus (DBUS_SYSTEM_BUS_ADDRESS) while it
// lives; stopped by its pid.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& Address() const { return _address; }

private:
    std::string _address;
    pid_t _pid = -1;
};

} // namespace testing_support

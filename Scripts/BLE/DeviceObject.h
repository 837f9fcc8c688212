#pragma once

#include <string>
#include <utility>

namespace kelo {

// A scanned BLE device. The address is the key for connecting and writing.
struct DeviceObject {
    DeviceObject() = default;
    DeviceObject(std::string address, std::string name)
        : Address(std::move(address))
        , Name(std::move(name))
    {
    }

    std::string Address;
    std::string Name;

    friend bool operator==(const DeviceObject&, const DeviceObject&) = default;
};

} // namespace kelo

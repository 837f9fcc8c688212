#pragma once

namespace engine {

// The device's Bluetooth radio, polled for its switched-on state each frame.
class IBluetoothAdapter {
public:
    virtual ~IBluetoothAdapter() = default;
    virtual bool IsEnabled() const = 0;
    // False where a backend knows there is no radio at all (BlueZ without an adapter), so
    // "switched off" and "not there" read differently.
    virtual bool IsPresent() const { return true; }
};

} // namespace engine

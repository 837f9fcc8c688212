#pragma once

namespace engine {

// The device's Bluetooth radio, polled for its switched-on state each frame.
class IBluetoothAdapter {
public:
    virtual ~IBluetoothAdapter() = default;
    virtual bool IsEnabled() const = 0;
};

} // namespace engine

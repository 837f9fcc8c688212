#pragma once

#include "Engine/Core/Component.h"
#include "Scripts/BLE/DeviceObject.h"

namespace kelo {

// One row of the device picker's list: the device it stands for and the signal strength it
// was last sorted by.
class BLEDevice : public engine::Component {
public:
    const kelo::DeviceObject& DeviceObject() const { return _deviceObject; }
    void SetDeviceObject(kelo::DeviceObject deviceObject) { _deviceObject = std::move(deviceObject); }

    int rssi = 0; // dBm

private:
    kelo::DeviceObject _deviceObject;
};

} // namespace kelo

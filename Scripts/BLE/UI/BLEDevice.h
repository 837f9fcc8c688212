#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Scripts/BLE/DeviceObject.h"

namespace kelo {

// One row of the device picker's list: the device it stands for and the signal strength it
// was last sorted by.
class BLEDevice : public engine::Component {
public:
    const kelo::DeviceObject& DeviceObject() const { return _deviceObject; }
    void SetDeviceObject(kelo::DeviceObject deviceObject);
    int Rssi() const { return _rssi; } // dBm
    void SetRssi(int rssi);
    // Raised when the device or its signal strength is set to something else.
    engine::EventSink<> OnChanged() { return _changed; }

private:
    kelo::DeviceObject _deviceObject;
    int _rssi = 0;
    engine::Event<> _changed {"BLEDevice.OnChanged"};
};

} // namespace kelo

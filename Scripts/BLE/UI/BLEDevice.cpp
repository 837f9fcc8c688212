/*
 * Holds a scanned device and its signal strength, raising one shared change event only when a
 * value differs.
 */
#include "Scripts/BLE/UI/BLEDevice.h"

namespace kelo {

void BLEDevice::SetDeviceObject(kelo::DeviceObject deviceObject)
{
    if (deviceObject == _deviceObject)
        return;
    _deviceObject = std::move(deviceObject);
    _changed.Raise();
}

void BLEDevice::SetRssi(int rssi)
{
    if (rssi == _rssi)
        return;
    _rssi = rssi;
    _changed.Raise();
}

} // namespace kelo

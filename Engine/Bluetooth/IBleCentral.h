#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Bluetooth/IBluetoothAdapter.h"
#include "Engine/Core/IBluetoothSystem.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A BLE central library. Every operation returns at once; every report is delivered from
// Pump, which the frame loop calls in its Bluetooth-pump phase, so reports reach the app
// on the frame thread and never inside one of its own calls.
class IBleCentral : public IBluetoothSystem {
public:
    using ErrorCallback = std::function<void(const std::string& error)>;

    // The radio this library runs on, or null where the platform has none.
    virtual IBluetoothAdapter* Adapter() = 0;

    // `error` receives every error the library meets from now on, except write failures,
    // which go to the write's own callbacks.
    virtual void Initialize(bool central, bool peripheral, std::function<void()> initialized, ErrorCallback error) = 0;
    virtual void Deinitialize(std::function<void()> done) = 0;
    virtual void DisconnectAll() = 0;
    virtual void Scan(const BleScanOptions& options, BleScanCallbacks callbacks) = 0;
    virtual void StopScan() = 0;
    virtual void Connect(const std::string& address, BleConnectCallbacks callbacks) = 0;
    // The connect-time disconnected report comes first, then `done`.
    virtual void Disconnect(const std::string& address, std::function<void(const std::string& address)> done) = 0;
    // Ends with exactly one of the callbacks, a failure at the latest after the library's
    // write timeout.
    virtual void Write(const std::string& address, const std::string& service, const std::string& characteristic,
        std::span<const std::uint8_t> bytes, bool withResponse, BleWriteCallbacks callbacks)
        = 0;
    // The library's own log.
    virtual void Log(std::string_view text) = 0;
};

} // namespace engine

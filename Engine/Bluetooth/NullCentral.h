/*
 * Lets code that talks to IBleCentral run without a radio: Adapter answers null, and the
 * operations discard what they are given, so callbacks passed to them are destroyed uncalled.
 */
#pragma once

#include "Engine/Bluetooth/IBleCentral.h"

namespace engine {

// The central of a platform without Bluetooth: no adapter, and nothing is ever reported.
class NullCentral final : public IBleCentral {
public:
    IBluetoothAdapter* Adapter() override { return nullptr; }
    // False means nothing was delivered, which holds here because no operation queues a report.
    bool Pump() override { return false; }
    void Initialize(bool, bool, std::function<void()>, ErrorCallback) override { }
    void Deinitialize(std::function<void()>) override { }
    void DisconnectAll() override { }
    void Scan(const BleScanOptions&, BleScanCallbacks) override { }
    void StopScan() override { }
    void Connect(const std::string&, BleConnectCallbacks) override { }
    void Disconnect(const std::string&, std::function<void(const std::string&)>) override { }
    void Write(const std::string&, const std::string&, const std::string&, std::span<const std::uint8_t>, bool,
        BleWriteCallbacks) override
    {
    }
    void Log(std::string_view) override { }
};

} // namespace engine

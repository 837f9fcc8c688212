#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Bluetooth/IBleCentral.h"
#include "Engine/Bluetooth/IBluetoothAdapter.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Scripts/BLE/DeviceObject.h"
#include "Scripts/BLE/LinkCounters.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// The app's one Bluetooth LE link. Follows the adapter, brings the central library up and
// down with it, scans, connects to one robot, writes with response and reports every change
// through its events. Survives screen loads; a second instance removes itself.
class BLEController : public engine::Component {
public:
    // The world's link, in its slot from the moment the first one is made (so a screen's layout
    // and every picker reach it); null before.
    static BLEController* Of(const engine::World& world);

    engine::EventSink<bool> OnBTStatusChanged() { return _onBTStatusChanged; }
    engine::EventSink<const std::string&, const std::string&> OnDeviceScanned() { return _onDeviceScanned; }
    engine::EventSink<const std::string&, const std::string&, int, const engine::ByteArray&> OnAdvertisingInfo()
    {
        return _onAdvertisingInfo;
    }
    engine::EventSink<> OnConnected() { return _onConnected; }
    // Once per connection, at its first characteristic report (OnConnected follows every one).
    engine::EventSink<> OnConnectionReady() { return _onConnectionReady; }
    engine::EventSink<> OnDisconnected() { return _onDisconnected; }
    engine::EventSink<> OnWritten() { return _onWritten; }
    // After every change that leaves the link writable: a robot ready, a write completed or lost.
    engine::EventSink<> OnWritable() { return _onWritable; }
    // Another backend took over (its banner may differ); the link starts afresh on it.
    engine::EventSink<> OnBackendChanged() { return _onBackendChanged; }

    // The platform's default adapter, taken on start; null where the platform has none.
    engine::IBluetoothAdapter* bluetoothAdapter = nullptr;
    bool adaptorStatus = false;
    bool bleInitialized = false;
    bool bleInitializing = false;
    std::optional<DeviceObject> connectedDevice;
    bool writable = false;

    bool IsBTEnabled() const { return bleInitialized; }
    // The adapter as last polled: there and switched on. Unlike IsBTEnabled, not cleared by a
    // disconnect, so it says whether Bluetooth is really off.
    bool IsAdapterOn() const { return bluetoothAdapter != nullptr && adaptorStatus; }
    bool HasAdapter() const { return bluetoothAdapter != nullptr && bluetoothAdapter->IsPresent(); }
    // Whether a scan started here is running (whoever started it: pickers share it).
    bool IsScanning() const { return _scanning; }
    // Counts StartScan calls, so that whoever started a scan can tell whether it still runs.
    int ScansStarted() const { return _scansStarted; }
    bool Writable() const { return writable; }
    const DeviceObject* ConnectedDevice() const { return connectedDevice ? &*connectedDevice : nullptr; }
    // What this link wrote and how it went, counted as it happened, for its monitor.
    const LinkCounters& Counters() const { return _counters; }

    void StartScan();
    void StopScan();
    void ConnectToDevice(const DeviceObject& deviceObject);
    void DisconnectToDevice();
    void SendByte(const std::string& serviceUUID, const std::string& charactUUID, const engine::ByteArray& data);
    // Asks the platform to look again for a Bluetooth adapter (one plugged in, or bluetoothd
    // started, since it last looked). When another backend takes over, whatever the old one
    // held (its connection, its scan, its library) is gone and the link starts again as at
    // its own start.
    void LookForAdapter();

    // Log lines of the adapter poll start with the banner; those of operations and
    // connection callbacks with a space and the banner.
    static std::string PollLine(std::string_view text);
    static std::string OperationLine(std::string_view text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::IBleCentral& Central() const;
    void PollAdapter();
    void AdapterEnabled();
    void AdapterDisabled();
    void OnInitialized();
    void OnLibraryError(const std::string& error);
    void OnCharacteristic(const std::string& address, const std::string& service, const std::string& characteristic);
    void OnLinkDown(const std::string& address);
    void OnWriteCompleted(int connection);
    void OnWriteFailed(int connection, const std::string& error);

    // Counts connections so that a late report of an old one changes nothing.
    int _connection = 0;
    // The connection whose first characteristic report was announced.
    int _readyConnection = 0;
    static constexpr int kNoWrite = -1;
    // The connection whose write waits for its completion, or kNoWrite.
    int _writeInFlight = kNoWrite;
    bool _scanning = false;
    int _scansStarted = 0;
    LinkCounters _counters;
    engine::Connection _installed;
    engine::Event<bool> _onBTStatusChanged {"OnBTStatusChanged"};
    engine::Event<const std::string&, const std::string&> _onDeviceScanned {"OnDeviceScanned"};
    engine::Event<const std::string&, const std::string&, int, const engine::ByteArray&> _onAdvertisingInfo {
        "OnAdvertisingInfo"};
    engine::Event<> _onConnected {"OnConnected"};
    engine::Event<> _onConnectionReady {"OnConnectionReady"};
    engine::Event<> _onDisconnected {"OnDisconnected"};
    engine::Event<> _onWritten {"OnWritten"};
    engine::Event<> _onWritable {"OnWritable"};
    engine::Event<> _onBackendChanged {"OnBackendChanged"};
};

} // namespace kelo

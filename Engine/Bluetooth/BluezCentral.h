#pragma once

#include "Engine/Bluetooth/BleReportQueue.h"
#include "Engine/Bluetooth/BluezObjectCache.h"
#include "Engine/Bluetooth/IBleCentral.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sdbus {
class IConnection;
class IProxy;
class Message;
} // namespace sdbus

namespace engine {

// The central on BlueZ over the system bus (DBUS_SYSTEM_BUS_ADDRESS overrides it). No
// thread: Pump processes what the bus has, every call is asynchronous, and the reports
// gathered meanwhile are handed out at the end of Pump.
class BluezCentral final : public IBleCentral {
public:
    struct Settings {
        // A robot that answers at all answers a write within a few connection intervals; a
        // lost reply must not stall every command for BlueZ's own 30 s ATT timeout.
        std::chrono::milliseconds writeTimeout {5000};
    };

    BluezCentral();
    explicit BluezCentral(Settings settings);
    ~BluezCentral() override;

    IBluetoothAdapter* Adapter() override { return &_adapter; }
    bool Pump() override;
    // True once BlueZ answered and shows an adapter.
    bool HasAdapter() const { return !_cache.AdapterPath().empty(); }
    // Whether BlueZ has answered (or is known to be absent).
    bool Settled() const { return _bluez != Presence::Unknown; }

    void Initialize(bool central, bool peripheral, std::function<void()> initialized, ErrorCallback error) override;
    void Deinitialize(std::function<void()> done) override;
    void DisconnectAll() override;
    void Scan(const BleScanOptions& options, BleScanCallbacks callbacks) override;
    void StopScan() override;
    void Connect(const std::string& address, BleConnectCallbacks callbacks) override;
    void Disconnect(const std::string& address, std::function<void(const std::string&)> done) override;
    void Write(const std::string& address, const std::string& service, const std::string& characteristic,
        std::span<const std::uint8_t> bytes, bool withResponse, BleWriteCallbacks callbacks) override;
    void Log(std::string_view text) override;

private:
    enum class Presence { Unknown, Answered, Absent };
    class PoweredAdapter final : public IBluetoothAdapter {
    public:
        explicit PoweredAdapter(const BluezObjectCache& cache)
            : _cache(cache)
        {
        }
        bool IsEnabled() const override { return _cache.AdapterPowered(); }
        bool IsPresent() const override { return !_cache.AdapterPath().empty(); }

    private:
        const BluezObjectCache& _cache;
    };
    struct ScanState {
        BleScanCallbacks callbacks;
        std::set<std::pair<std::string, std::string>> reported;
        std::set<std::string> seen;
    };
    // A write that BlueZ refused as InProgress because it still waits for the reply to one
    // of ours that timed out; issued again until BlueZ is free or its own time is up.
    struct HeldWrite {
        std::string path;
        std::string characteristic; // its UUID, as the caller named it
        std::vector<std::uint8_t> bytes;
        std::string type; // "request" (with response) or "command"
        BleWriteCallbacks callbacks;
        std::chrono::steady_clock::time_point deadline;
        std::chrono::steady_clock::time_point retryAt;
    };
    struct Link {
        std::string address;
        BleConnectCallbacks callbacks;
        bool up = false;
        bool retried = false;
        std::set<std::string> reported;
        std::function<void(const std::string&)> disconnectDone;
    };

    sdbus::IProxy& Proxy(const std::string& path);
    void Subscribe();
    void Refresh();
    void BluezGone(const std::string& reason);
    void ReportError(const std::string& error);
    void OnInterfacesAdded(sdbus::Message& signal);
    void OnInterfacesRemoved(sdbus::Message& signal);
    void OnPropertiesChanged(sdbus::Message& signal);
    void OnNameOwnerChanged(sdbus::Message& signal);
    void DeviceChanged(const std::string& path, bool advertised, bool renamed);
    void CallConnect(const std::string& path);
    void LinkUp(const std::string& path);
    void ReportCharacteristics(const std::string& devicePath);
    void LinkDown(const std::string& path);
    void StartDiscovery();
    void CallWrite(HeldWrite write);
    void RetryHeldWrites();
    void FailWrite(const BleWriteCallbacks& callbacks, const std::string& characteristic, const std::string& error);

    Settings _settings;
    std::unique_ptr<sdbus::IConnection> _bus;
    std::string _busError;
    std::vector<std::shared_ptr<void>> _matches; // signal subscriptions
    std::map<std::string, std::unique_ptr<sdbus::IProxy>> _proxies;
    BluezObjectCache _cache;
    PoweredAdapter _adapter {_cache};
    BleReportQueue _reports;
    Presence _bluez = Presence::Unknown;
    std::string _absentReason;
    std::function<void()> _initialized;
    ErrorCallback _error;
    std::optional<ScanState> _scan;
    std::map<std::string, Link> _links; // by device path
    std::set<std::string> _timedOut; // characteristics whose last write got no reply in time
    std::vector<HeldWrite> _held;
};

} // namespace engine

#pragma once

#include "Engine/Bluetooth/IBleCentral.h"
#include "Engine/Bluetooth/SimulatedAdapter.h"
#include "Engine/Bluetooth/SimulatedRobot.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace engine {

// A BLE central with virtual robots inside the process. Time comes from `clock` (seconds);
// every report is due at a time and is delivered by the first Pump at or after it, which a
// resting frame loop wakes for (NextDue).
class SimulatedCentral final : public IBleCentral {
public:
    // Times are in seconds.
    struct Settings {
        int robots = 1;
        // Used once for a connection to come up or a write to arrive, twice before characteristics
        // are reported.
        double linkDelay = 0.015;
        // Applies only to a write that the robot was told to ignore.
        double writeTimeout = 5.0;
        // The least time between rounds; a Pump sends at most one, so slow frames stretch it.
        double advertisingInterval = 0.1;
    };

    // Separate from the constructor below because the defaults inside Settings cannot be used in a
    // default argument until the enclosing class is complete.
    explicit SimulatedCentral(std::function<double()> clock);
    SimulatedCentral(std::function<double()> clock, Settings settings);

    IBluetoothAdapter* Adapter() override { return &_adapter; }
    bool Pump() override;
    // The time of the next delivery, or of the next advertising while scanning.
    std::optional<double> NextDue() const override;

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

    SimulatedAdapter& RadioSwitch() { return _adapter; }
    std::size_t RobotCount() const { return _robots.size(); }
    SimulatedRobot& Robot(std::size_t index) { return *_robots.at(index); }
    SimulatedRobot* FindRobot(const std::string& address);
    void SetLinkDelay(double seconds) { _settings.linkDelay = seconds; }
    void SetWriteTimeout(double seconds) { _settings.writeTimeout = seconds; }
    bool IsConnected(const std::string& address) const;
    bool IsScanning() const { return _scan.has_value(); }
    // The robot ends the connection (out of range, switched off).
    void DropLink(const std::string& address);
    // Every connected robot ends its connection at once; how many did.
    std::size_t DropConnectedLinks();
    // A characteristic that appears after the others were reported (BlueZ may export one late);
    // a connection to the robot reports it at once.
    void ExportLateCharacteristic(const std::string& address, GattCharacteristicInfo info);

private:
    struct Link {
        int id;
        BleConnectCallbacks callbacks;
        bool up = false;
    };
    struct ScanState {
        BleScanCallbacks callbacks;
        std::set<std::pair<std::string, std::string>> reported;
        double nextAdvertising;
    };
    struct Due {
        double time;
        // Rises with each queued item and decides between equal times.
        long order;
        std::function<void()> work;
    };

    double Now() const { return _clock(); }
    void At(double time, std::function<void()> work);
    void Soon(std::function<void()> work) { At(Now(), std::move(work)); }
    void Fail(const std::string& error);
    void Advertise(double now);
    void DropAll();
    bool IsCurrent(const std::string& address, int id) const;
    void ScheduleConnection(const std::string& address, int id, SimulatedRobot& robot);
    void ReportCharacteristic(double time, const std::string& address, int id, const GattCharacteristicInfo& info);
    // Ties a packet to the link it was sent on and the time it is due at the robot.
    struct Arrival {
        std::string address;
        int linkId;
        double time;
    };
    void DeliverWrite(const Arrival& arrival, const std::string& characteristic, const ByteArray& bytes,
        const BleWriteCallbacks& callbacks);

    std::function<double()> _clock;
    Settings _settings;
    SimulatedAdapter _adapter;
    std::vector<std::unique_ptr<SimulatedRobot>> _robots;
    ErrorCallback _error;
    std::optional<ScanState> _scan;
    std::map<std::string, Link> _links;
    std::vector<Due> _due;
    long _order = 0;
    // Counts up and is not reset, so a reconnect gets an id of its own.
    int _nextLinkId = 1;
};

} // namespace engine

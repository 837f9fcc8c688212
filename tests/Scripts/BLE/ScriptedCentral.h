/*
 * A Bluetooth central for tests that does no radio work. Calls from the code under test are
 * written to a list of strings, and the callbacks they bring are kept. A test then plays the radio
 * by calling a Fire method, which queues a report; Pump drains the queue and so runs the kept
 * callbacks. A Fire method therefore needs the matching call first, such as Connect before
 * FireConnected, and its effect is not visible until the next pump.
 */
#pragma once

#include "Engine/Bluetooth/BleReportQueue.h"
#include "Engine/Bluetooth/IBleCentral.h"

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedAdapter final : public engine::IBluetoothAdapter {
public:
    // Off until a test sets the field, so the adapter-off path is what a test meets first.
    bool IsEnabled() const override { return enabled; }
    bool enabled = false;
};

// A central that records each call and reports only what the test fires; fired reports are
// delivered by the next frame's pump, as a real backend's are.
class ScriptedCentral final : public engine::IBleCentral {
public:
    // Clearing withAdapter imitates a machine without Bluetooth. The pointer refers to a member,
    // so the caller must not delete it or outlive this object.
    engine::IBluetoothAdapter* Adapter() override { return withAdapter ? &adapter : nullptr; }
    bool Pump() override { return _reports.Drain(); }

    void Initialize(bool central, bool peripheral, std::function<void()> initialized, ErrorCallback error) override
    {
        // For example, a central-only start is recorded as "Initialize central" and a
        // peripheral-only one as "Initialize - peripheral".
        calls.push_back(std::string("Initialize ") + (central ? "central" : "-") + (peripheral ? " peripheral" : ""));
        _initialized = std::move(initialized);
        _error = std::move(error);
    }
    void Deinitialize(std::function<void()> done) override
    {
        calls.push_back("Deinitialize");
        _deinitialized = std::move(done);
    }
    void DisconnectAll() override { calls.push_back("DisconnectAll"); }
    void Scan(const engine::BleScanOptions& options, engine::BleScanCallbacks callbacks) override
    {
        calls.push_back("Scan services=" + std::to_string(options.serviceUuids.size())
            + " rssi=" + std::to_string(options.reportRssi) + " clear=" + std::to_string(options.clearReportedDevices)
            + " record=" + std::to_string(options.advertisementRecordType));
        // A new scan replaces the callbacks of the one before, and StopScan leaves them in place,
        // so a test can still fire a late device report.
        _scan = std::move(callbacks);
    }
    void StopScan() override { calls.push_back("StopScan"); }
    void Connect(const std::string& address, engine::BleConnectCallbacks callbacks) override
    {
        calls.push_back("Connect " + address);
        // Kept per address and not erased on disconnect, so a link can be reported down without a
        // Disconnect call. Connecting to the same address again replaces the entry.
        _links[address] = std::move(callbacks);
    }
    void Disconnect(const std::string& address, std::function<void(const std::string&)> done) override
    {
        calls.push_back("Disconnect " + address);
        _disconnected[address] = std::move(done);
    }
    void Write(const std::string& address, const std::string& service, const std::string& characteristic,
        std::span<const std::uint8_t> bytes, bool withResponse, engine::BleWriteCallbacks callbacks) override
    {
        // The span does not own its bytes, and only their count goes into the record.
        calls.push_back("Write " + address + " " + service + " " + characteristic + " " + std::to_string(bytes.size())
            + (withResponse ? " response" : ""));
        _writes.push_back({characteristic, std::move(callbacks)});
    }
    void Log(std::string_view text) override { libraryLog.emplace_back(text); }

    // Reports, delivered at the next pump.
    void FireInitialized() { Post(_initialized); }
    void FireDeinitialized() { Post(_deinitialized); }
    void FireError(const std::string& error)
    {
        // Looks up the callback when the report is delivered, not when it is fired. The same holds
        // for the scan and link reports below.
        _reports.Post([this, error] { _error(error); });
    }
    void FireDevice(const std::string& address, const std::string& name)
    {
        _reports.Post([this, address, name] { _scan.device(address, name); });
    }
    void FireAdvertising(const std::string& address, const std::string& name, int rssi)
    {
        // The advertisement bytes are the same for each call; only address, name and rssi can be
        // varied.
        _reports.Post([this, address, name, rssi] { _scan.advertising(address, name, rssi, {0x02, 0x01, 0x06}); });
    }
    void FireConnected(const std::string& address)
    {
        // at() throws for an address that was never connected, so a mistyped address in a test is
        // not silently ignored.
        _reports.Post([this, address] { _links.at(address).connected(address); });
    }
    void FireCharacteristic(const std::string& address, const std::string& service, const std::string& characteristic)
    {
        _reports.Post([this, address, service, characteristic] {
            _links.at(address).characteristic(address, service, characteristic);
        });
    }
    void FireLinkDown(const std::string& address)
    {
        _reports.Post([this, address] { _links.at(address).disconnected(address); });
    }
    void FireDisconnectDone(const std::string& address)
    {
        _reports.Post([this, address] { _disconnected.at(address)(address); });
    }
    // Completes the oldest write still open.
    void FireWritten()
    {
        // The write is taken when this line runs, not at the pump. OpenWrites therefore drops at
        // once, and two calls in a row complete the two oldest writes in order.
        _reports.Post([this, write = TakeWrite()] { write.callbacks.completed(write.characteristic); });
    }
    void FireWriteFailed(const std::string& error)
    {
        _reports.Post([this, write = TakeWrite(), error] { write.callbacks.failed(write.characteristic, error); });
    }
    std::size_t OpenWrites() const { return _writes.size(); }

    ScriptedAdapter adapter;
    bool withAdapter = true;
    std::vector<std::string> calls;
    std::vector<std::string> libraryLog;

private:
    struct OpenWrite {
        std::string characteristic;
        engine::BleWriteCallbacks callbacks;
    };
    // Copies the callback into the report, so replacing the stored one before the pump does not
    // change what was already fired.
    void Post(const std::function<void()>& report)
    {
        _reports.Post([report] { report(); });
    }
    // Removes from the front, which makes writes finish in the order they were started. There must
    // be an open write; OpenWrites tells.
    OpenWrite TakeWrite()
    {
        OpenWrite write = _writes.front();
        _writes.erase(_writes.begin());
        return write;
    }

    engine::BleReportQueue _reports;
    std::function<void()> _initialized;
    std::function<void()> _deinitialized;
    ErrorCallback _error;
    engine::BleScanCallbacks _scan;
    std::map<std::string, engine::BleConnectCallbacks> _links;
    std::map<std::string, std::function<void(const std::string&)>> _disconnected;
    std::vector<OpenWrite> _writes;
};

} // namespace testing_support

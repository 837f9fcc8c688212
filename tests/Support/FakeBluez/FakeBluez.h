#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A stand-in for bluetoothd: one adapter, devices the test adds, discovery, connections with
// GATT objects, writes with response, and faults on command (interface test.FakeBluez on /test).
class FakeBluez {
public:
    explicit FakeBluez(sdbus::IConnection& bus);
    void SetPowered(bool powered);

private:
    using Properties = std::map<std::string, sdbus::Variant>;
    struct Characteristic {
        std::unique_ptr<sdbus::IObject> object;
        std::string uuid;
        std::vector<sdbus::Result<>> held; // writes not yet answered
    };
    struct Device {
        std::string path;
        std::string address;
        std::string name;
        std::int16_t rssi = 0;
        bool connected = false;
        bool resolved = false;
        std::unique_ptr<sdbus::IObject> object;
        std::vector<std::unique_ptr<sdbus::IObject>> services;
        std::vector<Characteristic> characteristics;
    };

    void RegisterControl();
    void RegisterAdapter();
    void RegisterDevice(Device& device);
    void AddDevice(const std::string& address, const std::string& name, std::int16_t rssi);
    Device& Find(const std::string& address);
    void Connect(Device& device, sdbus::Result<>&& result);
    void Disconnect(Device& device, sdbus::Result<>&& result);
    void ExportGatt(Device& device);
    void DropGatt(Device& device);
    void Drop(Device& device);
    void Write(Device& device, std::size_t index, sdbus::Result<>&& result, const std::vector<std::uint8_t>& value,
        const Properties& options);
    // Signals sent by hand, so that a property can be left out or invalidated.
    void EmitChanged(sdbus::IObject& object, const std::string& interface, const Properties& changed,
        const std::vector<std::string>& invalidated = {});
    void Record(std::string call) { _calls.push_back(std::move(call)); }
    bool Flag(const std::string& name) const { return _flags.contains(name); }

    sdbus::IConnection& _bus;
    std::unique_ptr<sdbus::IObject> _root;
    std::unique_ptr<sdbus::IObject> _control;
    std::unique_ptr<sdbus::IObject> _adapter;
    bool _powered = false;
    bool _discovering = false;
    std::map<std::string, std::unique_ptr<Device>> _devices; // by address
    std::set<std::string> _flags;
    std::vector<std::string> _calls;
    std::vector<std::vector<std::uint8_t>> _writes;
};

#pragma once

#include "Engine/Bluetooth/BleTypes.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What one BlueZ object path offers, as far as the central needs it.
struct BluezObject {
    bool isAdapter = false;
    bool isDevice = false;
    bool isService = false;
    bool isCharacteristic = false;
    // Adapter1
    bool powered = false;
    std::vector<std::string> roles;
    // Device1
    std::string address;
    std::string name;
    std::optional<int> rssi;
    ByteArray data;
    bool connected = false;
    bool servicesResolved = false;
    std::vector<std::string> uuids; // services the device advertises or offers
    // GattService1 / GattCharacteristic1: the UUID and the owning device or service path
    std::string uuid;
    std::string owner;
};

// BlueZ's object tree, mirrored from GetManagedObjects and the change signals.
class BluezObjectCache {
public:
    void Clear() { _objects.clear(); }
    BluezObject& At(const std::string& path) { return _objects[path]; }
    const BluezObject* Find(const std::string& path) const;
    // Drops the interface flags given; forgets the path once nothing is left.
    void RemoveInterfaces(const std::string& path, const std::vector<std::string>& interfaces);

    // The first adapter, preferring one that can be a central; empty when there is none.
    std::string AdapterPath() const;
    bool AdapterPowered() const;
    // The device object with this address on the chosen adapter; empty when unknown.
    std::string FindDevice(const std::string& address) const;
    // Connected devices of the chosen adapter that offer `service`.
    std::vector<std::string> ConnectedDevicesWith(const std::string& service) const;
    // (characteristic path, service UUID, characteristic UUID) of every characteristic of a device.
    struct Characteristic {
        std::string path;
        std::string service;
        std::string uuid;
    };
    // The device a service or characteristic belongs to.
    std::string DeviceOf(const std::string& path) const;
    std::vector<Characteristic> CharacteristicsOf(const std::string& devicePath) const;
    std::string FindCharacteristic(
        const std::string& devicePath, const std::string& service, const std::string& uuid) const;

private:
    std::map<std::string, BluezObject> _objects;
};

} // namespace engine

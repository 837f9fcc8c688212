/*
 * Answers lookups over a map of BlueZ objects keyed by path. Relations are not stored as a tree: a
 * characteristic names its service as owner and a service names its device, and the queries follow
 * these links. The adapter is chosen anew on each call, and device searches are limited to paths
 * below it. A failed lookup gives a null pointer, an empty string or an empty list.
 */
#include "Engine/Bluetooth/BluezObjectCache.h"

#include <algorithm>

namespace engine {
namespace {
bool Has(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

// The pointer refers into the map, so it holds only until that entry is erased or the cache is
// cleared.
const BluezObject* BluezObjectCache::Find(const std::string& path) const
{
    const auto found = _objects.find(path);
    return found != _objects.end() ? &found->second : nullptr;
}

void BluezObjectCache::RemoveInterfaces(const std::string& path, const std::vector<std::string>& interfaces)
{
    const auto found = _objects.find(path);
    if (found == _objects.end())
        return;
    BluezObject& object = found->second;
    // Flags can only be cleared here, and the other fields keep their last values while any
    // interface remains.
    object.isAdapter &= !Has(interfaces, "org.bluez.Adapter1");
    object.isDevice &= !Has(interfaces, "org.bluez.Device1");
    object.isService &= !Has(interfaces, "org.bluez.GattService1");
    object.isCharacteristic &= !Has(interfaces, "org.bluez.GattCharacteristic1");
    if (!object.isAdapter && !object.isDevice && !object.isService && !object.isCharacteristic)
        _objects.erase(found);
}

// Goes through the adapters in path order: if hci0 lacks the "central" role and hci1 has it, hci1
// is returned; if neither has it, hci0.
std::string BluezObjectCache::AdapterPath() const
{
    std::string first;
    for (const auto& [path, object] : _objects) {
        if (!object.isAdapter)
            continue;
        if (Has(object.roles, "central"))
            return path;
        if (first.empty())
            first = path;
    }
    return first;
}

bool BluezObjectCache::AdapterPowered() const
{
    const BluezObject* adapter = Find(AdapterPath());
    return adapter != nullptr && adapter->powered;
}

std::string BluezObjectCache::FindDevice(const std::string& address) const
{
    // The closing slash keeps adapters apart: without it hci1 would also match the devices of
    // hci10.
    const std::string prefix = AdapterPath() + "/";
    for (const auto& [path, object] : _objects)
        if (object.isDevice && object.address == address && path.rfind(prefix, 0) == 0)
            return path;
    return {};
}

std::vector<std::string> BluezObjectCache::ConnectedDevicesWith(const std::string& service) const
{
    std::vector<std::string> found;
    const std::string prefix = AdapterPath() + "/";
    for (const auto& [path, object] : _objects)
        if (object.isDevice && object.connected && Has(object.uuids, service) && path.rfind(prefix, 0) == 0)
            found.push_back(path);
    return found;
}

// Goes up two steps from a characteristic and one from a service. A device's own path, or a
// characteristic whose service is not cached, gives an empty string.
std::string BluezObjectCache::DeviceOf(const std::string& path) const
{
    const BluezObject* object = Find(path);
    if (object != nullptr && object->isCharacteristic)
        object = Find(object->owner);
    return object != nullptr && object->isService ? object->owner : std::string();
}

std::vector<BluezObjectCache::Characteristic> BluezObjectCache::CharacteristicsOf(const std::string& devicePath) const
{
    std::vector<Characteristic> found;
    for (const auto& [path, object] : _objects) {
        if (!object.isCharacteristic)
            continue;
        const BluezObject* service = Find(object.owner);
        // A characteristic whose service object has not arrived yet is left out, and a later call
        // picks it up.
        if (service != nullptr && service->isService && service->owner == devicePath)
            found.push_back({path, service->uuid, object.uuid});
    }
    return found;
}

std::string BluezObjectCache::FindCharacteristic(
    const std::string& devicePath, const std::string& service, const std::string& uuid) const
{
    // UUIDs are compared as exact text, case included; if several match, the first in path order
    // wins.
    for (const auto& characteristic : CharacteristicsOf(devicePath))
        if (characteristic.service == service && characteristic.uuid == uuid)
            return characteristic.path;
    return {};
}

} // namespace engine

/*
 * Mirrors BlueZ's object tree over D-Bus and turns replies and signals into reports for the
 * caller. The constructor subscribes to the signals and asks for the whole tree; the answer
 * replaces the cache and later signals edit it. Pump drives all of this: handlers run while it
 * processes the bus and update the cache, the links and the presence state, and the reports they
 * queue are handed out at its end. When BlueZ leaves the bus, cache, scan and links are dropped,
 * and its return starts a new request for the tree.
 */
#include "Engine/Bluetooth/BluezCentral.h"

#include "Engine/Bluetooth/BluezNames.h"
#include "Engine/Core/Log.h"

#include <sdbus-c++/sdbus-c++.h>

#include <algorithm>

namespace engine {
using namespace bluez;

namespace {
using Properties = std::map<std::string, sdbus::Variant>;
using Interfaces = std::map<std::string, Properties>;
using ManagedObjects = std::map<sdbus::ObjectPath, Interfaces>;

// Empty when the key is absent or holds another type; the type is checked first because `get`
// throws on a mismatch.
template <typename T> std::optional<T> Value(const Properties& properties, const char* key)
{
    const auto found = properties.find(key);
    if (found == properties.end() || !found->second.containsValueOfType<T>())
        return std::nullopt;
    return found->second.get<T>();
}

// Leaves `into` alone when the key is missing. Change signals carry only what changed, so the
// other cached values must survive.
template <typename T> void Take(const Properties& properties, const char* key, T& into)
{
    if (auto value = Value<T>(properties, key))
        into = *value;
}

ByteArray ManufacturerBytes(const Properties& properties)
{
    // BlueZ keeps no raw advertisement: pass each company id (little end first) and its data.
    ByteArray bytes;
    const auto data = Value<std::map<std::uint16_t, sdbus::Variant>>(properties, "ManufacturerData");
    for (const auto& [company, value] : data.value_or(std::map<std::uint16_t, sdbus::Variant> {})) {
        if (!value.containsValueOfType<std::vector<std::uint8_t>>())
            continue;
        const auto payload = value.get<std::vector<std::uint8_t>>();
        // Company 0x0059 with data {0x01, 0x02} becomes 59 00 01 02. Several companies follow one
        // another in ascending id order, as the map keeps them.
        bytes.push_back(static_cast<std::uint8_t>(company & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(company >> 8));
        bytes.insert(bytes.end(), payload.begin(), payload.end());
    }
    return bytes;
}

// Applies one interface's properties to the cached object; says what changed for scans.
struct Applied {
    // Set when RSSI, ManufacturerData or ServiceData is present, even with the same value as
    // before.
    bool advertised = false;
    bool renamed = false;
};

Applied Apply(BluezObject& object, const std::string& interface, const Properties& properties)
{
    Applied applied;
    if (interface == kAdapter) {
        object.isAdapter = true;
        Take(properties, "Powered", object.powered);
        Take(properties, "Roles", object.roles);
    } else if (interface == kDevice) {
        object.isDevice = true;
        Take(properties, "Address", object.address);
        // Compared by value, so a signal that repeats the known name does not count as a rename.
        const std::string before = object.name;
        Take(properties, "Name", object.name);
        applied.renamed = object.name != before;
        Take(properties, "Connected", object.connected);
        Take(properties, "ServicesResolved", object.servicesResolved);
        Take(properties, "UUIDs", object.uuids);
        if (auto rssi = Value<std::int16_t>(properties, "RSSI")) {
            object.rssi = *rssi;
            applied.advertised = true;
        }
        if (properties.contains("ManufacturerData"))
            object.data = ManufacturerBytes(properties);
        applied.advertised |= properties.contains("ManufacturerData") || properties.contains("ServiceData");
    } else if (interface == kGattService || interface == kGattCharacteristic) {
        const bool service = interface == kGattService;
        (service ? object.isService : object.isCharacteristic) = true;
        Take(properties, "UUID", object.uuid);
        // A service names its device and a characteristic names its service, so following `owner`
        // leads from a characteristic up to the device in two steps.
        if (auto owner = Value<sdbus::ObjectPath>(properties, service ? "Device" : "Service"))
            object.owner = *owner;
    }
    return applied;
}
} // namespace

BluezCentral::BluezCentral()
    : BluezCentral(Settings {})
{
}

BluezCentral::BluezCentral(Settings settings)
    : _settings(settings)
{
    try {
        _bus = sdbus::createSystemBusConnection();
    } catch (const sdbus::Error& error) {
        // Kept until Initialize, since there is no error callback to give it to yet. `_bus` stays
        // null from here on, which the destructor, Pump and Initialize check for.
        _busError = Describe(error);
        _bluez = Presence::Absent;
        return;
    }
    // Subscribed before the first GetManagedObjects, so no change falls between the two.
    Subscribe();
    // Only sends the request; the answer is handled in a later Pump, and until then presence is
    // Unknown.
    Refresh();
}

BluezCentral::~BluezCentral()
{
    if (!_bus)
        return;
    // Connections outlive our bus connection: end what we started. Sent, not awaited.
    try {
        if (_scan && !_cache.AdapterPath().empty())
            Proxy(_cache.AdapterPath()).callMethod("StopDiscovery").onInterface(kAdapter).dontExpectReply();
        for (const auto& [path, link] : _links)
            Proxy(path).callMethod("Disconnect").onInterface(kDevice).dontExpectReply();
    } catch (const sdbus::Error& error) {
        engine::Log::Warning("[bluez] shutdown: " + Describe(error));
    }
}

// Makes the proxy on first use and keeps it. An asynchronous reply arrives through the proxy that
// made the call, so a temporary one would lose it.
sdbus::IProxy& BluezCentral::Proxy(const std::string& path)
{
    auto& proxy = _proxies[path];
    if (!proxy)
        proxy = sdbus::createProxy(*_bus, kService, path);
    return *proxy;
}

void BluezCentral::Subscribe()
{
    const auto match = [this](const std::string& rule, void (BluezCentral::*handler)(sdbus::Message&)) {
        sdbus::Slot slot
            = _bus->addMatch(rule, [this, handler](sdbus::Message& message) { (this->*handler)(message); });
        // The shared_ptr takes over the slot's pointer and deleter, so the subscription lasts as
        // long as its entry. `_matches` is declared after `_bus` and is therefore destroyed before
        // it.
        _matches.emplace_back(slot.release(), slot.get_deleter());
    };
    match("type='signal',interface='org.freedesktop.DBus.ObjectManager',member='InterfacesAdded'",
        &BluezCentral::OnInterfacesAdded);
    match("type='signal',interface='org.freedesktop.DBus.ObjectManager',member='InterfacesRemoved'",
        &BluezCentral::OnInterfacesRemoved);
    // The namespace covers /org/bluez and every path below it, so one rule serves adapters and
    // devices alike.
    match("type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
          "path_namespace='/org/bluez'",
        &BluezCentral::OnPropertiesChanged);
    match("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
          "arg0='org.bluez'",
        &BluezCentral::OnNameOwnerChanged);
}

void BluezCentral::Refresh()
{
    Proxy("/")
        .callMethodAsync("GetManagedObjects")
        .onInterface(kObjectManager)
        .uponReplyInvoke([this](const sdbus::Error* error, const ManagedObjects& objects) {
            if (error != nullptr)
                return BluezGone(Describe(*error));
            // The answer is the complete tree, so anything cached that it does not list no longer
            // exists.
            _cache.Clear();
            for (const auto& [path, interfaces] : objects)
                for (const auto& [interface, properties] : interfaces)
                    Apply(_cache.At(path), interface, properties);
            _bluez = Presence::Answered;
            // Taken out as it is posted, so a later Refresh, such as after BlueZ restarts, does
            // not report initialization twice.
            if (auto initialized = std::exchange(_initialized, nullptr))
                _reports.Post(initialized);
            // Links whose device went away while BlueZ was not looking. One still connecting
            // may be newer than this answer; its own reply settles it.
            std::vector<std::string> gone;
            // Paths are collected first because LinkDown may change `_links`, which must not
            // happen while this loop walks it.
            for (const auto& [path, link] : _links)
                if (const BluezObject* device = _cache.Find(path); link.up && (device == nullptr || !device->connected))
                    gone.push_back(path);
            for (const auto& path : gone)
                LinkDown(path);
        });
}

// Reached when GetManagedObjects fails and when the bus name loses its owner. The cache is emptied
// before the links go down, so LinkDown already finds no devices in it.
void BluezCentral::BluezGone(const std::string& reason)
{
    _bluez = Presence::Absent;
    _absentReason = reason;
    _cache.Clear();
    _scan.reset();
    _timedOut.clear();
    // Starts again from the first entry each time instead of holding an iterator. It relies on
    // LinkDown taking the entry out of `_links`; otherwise it would not end.
    while (!_links.empty())
        LinkDown(_links.begin()->first);
    // The reason goes to the error callback only when an Initialize is still waiting for its
    // answer.
    if (std::exchange(_initialized, nullptr))
        ReportError(reason);
}

void BluezCentral::ReportError(const std::string& error)
{
    // `_error` is read when the report runs, not when it is posted, so the callback of the latest
    // Initialize receives it.
    _reports.Post([this, error] {
        if (_error)
            _error(error);
    });
}

bool BluezCentral::Pump()
{
    try {
        // Processes messages until none is pending. An error ends the loop for this Pump only;
        // held writes and reports still get their turn.
        while (_bus && _bus->processPendingRequest()) { }
    } catch (const sdbus::Error& error) {
        engine::Log::Warning("[bluez] bus: " + Describe(error));
    }
    // Before the drain, so that whatever it posts goes out in this same Pump.
    RetryHeldWrites();
    return _reports.Drain();
}

// Calls neither callback directly. With BlueZ answered, or without a bus, the result is queued at
// once; otherwise `initialized` waits for the reply to Refresh, which posts it or reports the
// error.
void BluezCentral::Initialize(bool, bool, std::function<void()> initialized, ErrorCallback error)
{
    _error = std::move(error);
    if (_bluez == Presence::Answered)
        return _reports.Post(std::move(initialized));
    if (!_bus)
        return ReportError(_busError);
    _initialized = std::move(initialized);
    // Gone when last heard of, but its objects may be back before its name is: asked again,
    // not answered from memory.
    if (_bluez == Presence::Absent) {
        // Unknown also keeps a second Initialize from sending another request while this one is
        // unanswered.
        _bluez = Presence::Unknown;
        Refresh();
    }
}

void BluezCentral::Deinitialize(std::function<void()> done)
{
    StopScan();
    DisconnectAll();
    // Queued without waiting for the Disconnect replies, so `done` means that the calls were sent,
    // not that the links are down.
    _reports.Post(std::move(done));
}

void BluezCentral::DisconnectAll()
{
    // Also robots still connected from an earlier run that ended badly: a connected robot
    // stops advertising and could not be found again.
    std::set<std::string> paths;
    for (const auto& [path, link] : _links)
        paths.insert(path);
    for (const auto& path : _cache.ConnectedDevicesWith(kNordicUartService))
        paths.insert(path);
    // The reply is ignored: a link ends here when the Connected property changes or its device
    // object is removed.
    for (const auto& path : paths)
        Proxy(path).callMethodAsync("Disconnect").onInterface(kDevice).uponReplyInvoke([](const sdbus::Error*) {});
}

void BluezCentral::OnNameOwnerChanged(sdbus::Message& signal)
{
    std::string name, oldOwner, newOwner;
    signal >> name >> oldOwner >> newOwner;
    // An empty new owner means that the daemon left the bus. A start has an empty old owner and a
    // unique name such as :1.42 as the new one, and leads to a fresh request for the tree.
    if (newOwner.empty()) {
        engine::Log::Warning("[bluez] org.bluez went away");
        BluezGone("org.freedesktop.DBus.Error.ServiceUnknown: org.bluez went away");
    } else {
        engine::Log::Info("[bluez] org.bluez came back");
        _bluez = Presence::Unknown;
        Refresh();
    }
}

void BluezCentral::OnInterfacesAdded(sdbus::Message& signal)
{
    sdbus::ObjectPath path;
    Interfaces interfaces;
    signal >> path >> interfaces;
    BluezObject& object = _cache.At(path);
    for (const auto& [interface, properties] : interfaces)
        Apply(object, interface, properties);
    // Checks this signal as well as the cached flag: another interface added to a known device is
    // no sighting.
    if (object.isDevice && interfaces.contains(kDevice))
        DeviceChanged(path, true, true); // a new device object is a device seen now
    // Services and characteristics can appear after the link is made, so they are reported from
    // here too, but only for devices we hold a link to.
    if (object.isService || object.isCharacteristic)
        if (const std::string device = _cache.DeviceOf(path); _links.contains(device))
            ReportCharacteristics(device);
}

void BluezCentral::OnInterfacesRemoved(sdbus::Message& signal)
{
    sdbus::ObjectPath path;
    std::vector<std::string> interfaces;
    signal >> path >> interfaces;
    // The cache is updated first, so LinkDown sees the device as already gone.
    _cache.RemoveInterfaces(path, interfaces);
    if (_links.contains(path) && std::find(interfaces.begin(), interfaces.end(), kDevice) != interfaces.end())
        LinkDown(path);
}

void BluezCentral::OnPropertiesChanged(sdbus::Message& signal)
{
    std::string interface;
    Properties changed;
    std::vector<std::string> invalidated;
    signal >> interface >> changed >> invalidated;
    const std::string path = signal.getPath();
    // Only adapter and device properties are followed; value changes of characteristics end here.
    if (interface != kAdapter && interface != kDevice)
        return;
    // May create the entry, when a signal comes before the first full answer; that answer then
    // clears and refills the cache.
    BluezObject& object = _cache.At(path);
    const Applied applied = Apply(object, interface, changed);
    if (interface == kAdapter)
        return;
    // BlueZ withdraws the RSSI by listing it as invalidated, without a value, so Apply cannot see
    // it and the old reading would stay.
    if (std::find(invalidated.begin(), invalidated.end(), "RSSI") != invalidated.end())
        object.rssi.reset();
    if (applied.advertised || applied.renamed)
        DeviceChanged(path, applied.advertised, applied.renamed);
    if (!_links.contains(path))
        return;
    // Connected turning true leads to LinkUp. A later signal with ServicesResolved true has no
    // Connected entry and so takes the other branch, which reports the characteristics.
    if (changed.contains("Connected"))
        object.connected ? LinkUp(path) : LinkDown(path);
    else if (object.servicesResolved)
        ReportCharacteristics(path);
}

} // namespace engine

/*
 * Plays the BlueZ service on a D-Bus connection, so a client can scan, connect and write without a
 * radio. The client uses the adapter, device and characteristic objects; a test steers the same
 * state through a control object at /test, which adds devices, sets flags and reads back the
 * recorded calls. Connecting exports the GATT table as objects with signals, and a drop takes them
 * away again. Flags change the order or outcome of replies, to reproduce sequences a client must
 * cope with.
 */
#include "tests/Support/FakeBluez/FakeBluez.h"

#include "Quarn/Scripts/PacketHex.h"

namespace {
constexpr const char* kAdapterPath = "/org/bluez/hci0";
constexpr const char* kAdapter = "org.bluez.Adapter1";
constexpr const char* kDevice = "org.bluez.Device1";
constexpr const char* kService = "org.bluez.GattService1";
constexpr const char* kCharacteristic = "org.bluez.GattCharacteristic1";
constexpr const char* kControl = "test.FakeBluez";

// One characteristic and the service it belongs to. Entries of one service must stand next to each
// other, because ExportGatt opens a new service whenever this value changes.
struct GattEntry {
    const char* service;
    const char* uuid;
    std::vector<std::string> flags;
};
// Nordic UART (RX, TX) and a battery level: three characteristics in two services.
const std::vector<GattEntry> kGatt {
    {"6e400001-b5a3-f393-e0a9-e50e24dcca9e", "6e400002-b5a3-f393-e0a9-e50e24dcca9e",
        {"write", "write-without-response"}},
    {"6e400001-b5a3-f393-e0a9-e50e24dcca9e", "6e400003-b5a3-f393-e0a9-e50e24dcca9e", {"notify"}},
    {"0000180f-0000-1000-8000-00805f9b34fb", "00002a19-0000-1000-8000-00805f9b34fb", {"read"}},
};

// Renders option values for the call log. Types are tested before reading because get throws on a
// mismatch; a type not handled here shows as its signature, so a uint16 becomes "?q".
std::string Text(const sdbus::Variant& value)
{
    if (value.containsValueOfType<std::string>())
        return value.get<std::string>();
    if (value.containsValueOfType<bool>())
        return value.get<bool>() ? "true" : "false";
    if (value.containsValueOfType<std::int16_t>())
        return std::to_string(value.get<std::int16_t>());
    return "?" + value.peekValueType();
}

// Colons are not allowed in a D-Bus object path, so "AA:BB" ends up as "dev_AA_BB".
std::string DevicePath(const std::string& address)
{
    std::string path = std::string(kAdapterPath) + "/dev_" + address;
    for (char& c : path)
        c = c == ':' ? '_' : c;
    return path;
}
} // namespace

FakeBluez::FakeBluez(sdbus::IConnection& bus)
    : _bus(bus)
{
    _root = sdbus::createObject(_bus, "/");
    // An object manager at the root lets a client list everything registered below it, and is the
    // source of the InterfacesAdded and InterfacesRemoved signals sent later.
    _root->addObjectManager();
    RegisterAdapter();
    RegisterControl();
}

// The signal is assembled by hand, so the three arguments must keep the order the D-Bus standard
// sets: interface, new values, then names of properties whose value is no longer known.
void FakeBluez::EmitChanged(sdbus::IObject& object, const std::string& interface, const Properties& changed,
    const std::vector<std::string>& invalidated)
{
    auto signal = object.createSignal("org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << interface << changed << invalidated;
    object.emitSignal(signal);
}

void FakeBluez::RegisterAdapter()
{
    _adapter = sdbus::createObject(_bus, kAdapterPath);
    auto& a = *_adapter;
    a.registerMethod("SetDiscoveryFilter").onInterface(kAdapter).implementedAs([this](const Properties& filter) {
        std::string call = "SetDiscoveryFilter";
        for (const auto& [key, value] : filter)
            call += " " + key + "=" + Text(value);
        Record(call);
    });
    a.registerMethod("StartDiscovery").onInterface(kAdapter).implementedAs([this] {
        // Recorded before the checks, here and in the other handlers that record, so refused calls
        // appear in Calls too.
        Record("StartDiscovery");
        // Power is checked first, so an adapter that is off answers NotReady whatever the
        // discovery state.
        if (!_powered)
            throw sdbus::Error("org.bluez.Error.NotReady", "Resource Not Ready");
        if (_discovering)
            throw sdbus::Error("org.bluez.Error.InProgress", "Operation already in progress");
        _discovering = true;
        EmitChanged(*_adapter, kAdapter, {{"Discovering", sdbus::Variant(true)}});
    });
    a.registerMethod("StopDiscovery").onInterface(kAdapter).implementedAs([this] {
        Record("StopDiscovery");
        // Reads and clears the state in one step; a stop without a running discovery finds false
        // and is refused without a signal.
        if (!std::exchange(_discovering, false))
            throw sdbus::Error("org.bluez.Error.Failed", "No discovery started");
        EmitChanged(*_adapter, kAdapter, {{"Discovering", sdbus::Variant(false)}});
    });
    a.registerProperty("Powered").onInterface(kAdapter).withGetter([this] { return _powered; });
    a.registerProperty("Discovering").onInterface(kAdapter).withGetter([this] { return _discovering; });
    a.registerProperty("Address").onInterface(kAdapter).withGetter([] { return std::string("00:1A:7D:DA:71:13"); });
    a.registerProperty("Roles").onInterface(kAdapter).withGetter([] {
        return std::vector<std::string> {"central", "peripheral"};
    });
    a.finishRegistration();
}

void FakeBluez::RegisterControl()
{
    _control = sdbus::createObject(_bus, "/test");
    auto& c = *_control;
    c.registerMethod("AddDevice")
        .onInterface(kControl)
        .implementedAs([this](const std::string& address, const std::string& name, std::int16_t rssi, bool announce) {
            AddDevice(address, name, rssi);
            // An unannounced device is on the bus and can be listed, but no signal tells the
            // client about it.
            if (!announce)
                return;
            const Device& device = Find(address);
            Properties properties {{"Address", sdbus::Variant(address)}, {"Name", sdbus::Variant(name)},
                {"Alias", sdbus::Variant(name)}, {"Connected", sdbus::Variant(false)},
                {"Adapter", sdbus::Variant(sdbus::ObjectPath(kAdapterPath))}};
            // With 127 the announcement carries no RSSI at all, as for a device known but not
            // heard.
            if (rssi != 127)
                properties.emplace("RSSI", sdbus::Variant(rssi));
            auto signal = _root->createSignal("org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
            signal << sdbus::ObjectPath(device.path) << std::map<std::string, Properties> {{kDevice, properties}};
            _root->emitSignal(signal);
        });
    c.registerMethod("SetRssi").onInterface(kControl).implementedAs(
        [this](const std::string& address, std::int16_t rssi) {
            Device& device = Find(address);
            device.rssi = rssi;
            EmitChanged(*device.object, kDevice, {{"RSSI", sdbus::Variant(rssi)}});
        });
    c.registerMethod("LoseRssi").onInterface(kControl).implementedAs([this](const std::string& address) {
        // Sends no new value, only the name RSSI as invalidated, which is how a client learns that
        // the device is out of range. The stored value is left alone.
        EmitChanged(*Find(address).object, kDevice, {}, {"RSSI"});
    });
    c.registerMethod("SetData").onInterface(kControl).implementedAs(
        [this](const std::string& address, const std::vector<std::uint8_t>& data) {
            Device& device = Find(address);
            // Manufacturer data is a map from a 16-bit company number to bytes, so the payload has
            // to be wrapped under a key.
            std::map<std::uint16_t, sdbus::Variant> manufacturer {{0xFFFF, sdbus::Variant(data)}};
            EmitChanged(*device.object, kDevice, {{"ManufacturerData", sdbus::Variant(manufacturer)}});
        });
    c.registerMethod("SetName").onInterface(kControl).implementedAs(
        [this](const std::string& address, const std::string& name) {
            Device& device = Find(address);
            // Alias and UUIDs are worked out from the same name, so their getters change as well,
            // though the signal mentions Name only. Renaming to something that starts with "KELO:"
            // makes the device offer the UART service.
            device.name = name;
            EmitChanged(*device.object, kDevice, {{"Name", sdbus::Variant(name)}});
        });
    c.registerMethod("SetPowered").onInterface(kControl).implementedAs([this](bool powered) { SetPowered(powered); });
    c.registerMethod("SetFlag").onInterface(kControl).implementedAs(
        [this](const std::string& name, bool on) { on ? (void)_flags.insert(name) : (void)_flags.erase(name); });
    c.registerMethod("ReleaseWrites").onInterface(kControl).implementedAs([this] {
        for (auto& [address, device] : _devices)
            for (auto& characteristic : device->characteristics)
                for (auto& held : std::exchange(characteristic.held, {}))
                    held.returnResults();
    });
    // Connected by someone else (or by an app that crashed): up, with no GATT of ours.
    c.registerMethod("SetConnected").onInterface(kControl).implementedAs([this](const std::string& address) {
        Device& device = Find(address);
        // resolved stays false and nothing is exported. A later Connect finds the link up and
        // succeeds at once, still without services.
        device.connected = true;
        EmitChanged(*device.object, kDevice, {{"Connected", sdbus::Variant(true)}});
    });
    c.registerMethod("DropDevice").onInterface(kControl).implementedAs([this](const std::string& address) {
        Drop(Find(address));
    });
    c.registerMethod("RemoveDevice").onInterface(kControl).implementedAs([this](const std::string& address) {
        Device& device = Find(address);
        // Held writes are answered and the GATT objects withdrawn while the device still exists.
        // The erase comes last because it destroys the Device that this reference and its path
        // belong to.
        DropGatt(device);
        auto signal = _root->createSignal("org.freedesktop.DBus.ObjectManager", "InterfacesRemoved");
        signal << sdbus::ObjectPath(device.path) << std::vector<std::string> {kDevice};
        _root->emitSignal(signal);
        _devices.erase(address);
    });
    c.registerMethod("Calls").onInterface(kControl).implementedAs([this] { return _calls; });
    c.registerMethod("Writes").onInterface(kControl).implementedAs([this] { return _writes; });
    c.finishRegistration();
}

// Devices are held by unique_ptr, so a Device keeps its address when the map changes. The handlers
// set up by RegisterDevice rely on that, as they capture a plain pointer to it.
void FakeBluez::AddDevice(const std::string& address, const std::string& name, std::int16_t rssi)
{
    auto device = std::make_unique<Device>();
    device->path = DevicePath(address);
    device->address = address;
    device->name = name;
    device->rssi = rssi;
    RegisterDevice(*device);
    _devices[address] = std::move(device);
}

void FakeBluez::RegisterDevice(Device& device)
{
    device.object = sdbus::createObject(_bus, device.path);
    auto& d = *device.object;
    Device* self = &device;
    // The handler receives the result object instead of returning a value, which lets Connect and
    // Disconnect choose whether the reply goes out before or after their signals.
    d.registerMethod("Connect").onInterface(kDevice).implementedAs(
        [this, self](sdbus::Result<>&& result) { Connect(*self, std::move(result)); });
    d.registerMethod("Disconnect").onInterface(kDevice).implementedAs([this, self](sdbus::Result<>&& result) {
        Disconnect(*self, std::move(result));
    });
    d.registerProperty("Address").onInterface(kDevice).withGetter([self] { return self->address; });
    d.registerProperty("Name").onInterface(kDevice).withGetter([self] { return self->name; });
    d.registerProperty("Alias").onInterface(kDevice).withGetter([self] { return self->name; });
    // Getters read the Device at the time of the call, so changes made by the control object or a
    // drop need no second update here.
    d.registerProperty("Connected").onInterface(kDevice).withGetter([self] { return self->connected; });
    d.registerProperty("ServicesResolved").onInterface(kDevice).withGetter([self] { return self->resolved; });
    d.registerProperty("Adapter").onInterface(kDevice).withGetter([] { return sdbus::ObjectPath(kAdapterPath); });
    // Robots advertise the Nordic UART service; anything else offers none we know.
    d.registerProperty("UUIDs").onInterface(kDevice).withGetter([self] {
        return self->name.rfind("KELO:", 0) == 0 ? std::vector<std::string> {kGatt.front().service}
                                                 : std::vector<std::string> {};
    });
    d.finishRegistration();
}

// The error thrown for an unknown address travels back through the bus to the caller of the
// control method. The reference is valid until RemoveDevice erases the entry.
FakeBluez::Device& FakeBluez::Find(const std::string& address)
{
    const auto found = _devices.find(address);
    if (found == _devices.end())
        throw sdbus::Error("org.bluez.Error.DoesNotExist", "no device " + address);
    return *found->second;
}

// Refusals come first, in a fixed order: no power, then the one-time failure, then a link that is
// already up, which counts as success and sends no signals.
void FakeBluez::Connect(Device& device, sdbus::Result<>&& result)
{
    Record("Connect " + device.address);
    if (!_powered)
        return result.returnError(sdbus::Error("org.bluez.Error.NotReady", "Resource Not Ready"));
    // erase returns how many entries it removed, so the flag is tested and used up together, and
    // the next attempt gets past this point. An attempt made without power does not use it up.
    if (_flags.erase("connect-fails-once") > 0)
        return result.returnError(sdbus::Error("org.bluez.Error.Failed", "le-connection-abort-by-local"));
    if (device.connected)
        return result.returnResults();
    // The reply comes when the link is up, before the services are known.
    device.connected = true;
    result.returnResults();
    EmitChanged(*device.object, kDevice, {{"Connected", sdbus::Variant(true)}});
    const auto resolved = [this, &device] {
        device.resolved = true;
        EmitChanged(*device.object, kDevice, {{"ServicesResolved", sdbus::Variant(true)}});
    };
    // Normally the services are announced before ServicesResolved. The flag swaps the two, so a
    // client sees "resolved" while it still knows of no characteristics.
    if (Flag("resolve-before-export")) {
        resolved();
        ExportGatt(device);
    } else {
        ExportGatt(device);
        resolved();
    }
}

// Walks the table once, opening a service when its UUID differs from the last and hanging each
// characteristic under the latest service. The device's lists must be empty on entry, because
// Write uses the table index to look into characteristics. DropGatt restores that state after each
// connection.
void FakeBluez::ExportGatt(Device& device)
{
    std::string lastService;
    for (std::size_t i = 0; i < kGatt.size(); ++i) {
        const GattEntry& entry = kGatt[i];
        if (entry.service != lastService) {
            lastService = entry.service;
            // Services are numbered from the list size before the new one is added, while
            // characteristics use the table index. The paths therefore end in service1/char1,
            // service1/char2 and service2/char3.
            const std::string path = device.path + "/service" + std::to_string(device.services.size() + 1);
            auto service = sdbus::createObject(_bus, path);
            service->registerProperty("UUID").onInterface(kService).withGetter([uuid = lastService] { return uuid; });
            service->registerProperty("Device").onInterface(kService).withGetter(
                [owner = device.path] { return sdbus::ObjectPath(owner); });
            // The object is completed before its InterfacesAdded signal, so a client that reacts
            // at once finds it there.
            service->finishRegistration();
            auto signal = _root->createSignal("org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
            signal << sdbus::ObjectPath(path)
                   << std::map<std::string, Properties> {{kService,
                          {{"UUID", sdbus::Variant(lastService)},
                              {"Device", sdbus::Variant(sdbus::ObjectPath(device.path))},
                              {"Primary", sdbus::Variant(true)}}}};
            _root->emitSignal(signal);
            device.services.push_back(std::move(service));
        }
        const std::string servicePath = device.services.back()->getObjectPath();
        const std::string path = servicePath + "/char" + std::to_string(i + 1);
        auto object = sdbus::createObject(_bus, path);
        Device* self = &device;
        // The index is captured by value, as the loop variable is gone by the time a write
        // arrives. The UUID and the service path are copied into their getters for the same
        // reason.
        object->registerMethod("WriteValue")
            .onInterface(kCharacteristic)
            .implementedAs([this, self, i](sdbus::Result<>&& result, const std::vector<std::uint8_t>& value,
                               const Properties& options) { Write(*self, i, std::move(result), value, options); });
        object->registerProperty("UUID").onInterface(kCharacteristic).withGetter([uuid = std::string(entry.uuid)] {
            return uuid;
        });
        object->registerProperty("Service").onInterface(kCharacteristic).withGetter([servicePath] {
            return sdbus::ObjectPath(servicePath);
        });
        object->finishRegistration();
        auto signal = _root->createSignal("org.freedesktop.DBus.ObjectManager", "InterfacesAdded");
        signal << sdbus::ObjectPath(path)
               << std::map<std::string, Properties> {{kCharacteristic,
                      {{"UUID", sdbus::Variant(std::string(entry.uuid))},
                          {"Service", sdbus::Variant(sdbus::ObjectPath(servicePath))},
                          {"Flags", sdbus::Variant(entry.flags)}}}};
        _root->emitSignal(signal);
        // Appended in table order, which keeps position i in this list equal to the i captured by
        // the write handler.
        device.characteristics.push_back({std::move(object), entry.uuid, {}});
    }
}

// Announces the removal of characteristics before that of their services, the reverse of the
// export. The lists are cleared only afterwards, since the paths in the signals are read from the
// objects.
void FakeBluez::DropGatt(Device& device)
{
    const auto removed = [this](const std::string& path, const char* interface) {
        auto signal = _root->createSignal("org.freedesktop.DBus.ObjectManager", "InterfacesRemoved");
        signal << sdbus::ObjectPath(path) << std::vector<std::string> {interface};
        _root->emitSignal(signal);
    };
    for (auto& characteristic : device.characteristics) {
        // A write still being held gets an error now; otherwise its caller would wait for a reply
        // that nobody can send once the characteristic is gone.
        for (auto& held : std::exchange(characteristic.held, {}))
            held.returnError(sdbus::Error("org.bluez.Error.Failed", "Operation failed with ATT error: 0x0e"));
        removed(characteristic.object->getObjectPath(), kCharacteristic);
    }
    for (auto& service : device.services)
        removed(service->getObjectPath(), kService);
    device.characteristics.clear();
    device.services.clear();
}

void FakeBluez::Drop(Device& device)
{
    // Does nothing for a device that is already down, so SetPowered can call this on all devices
    // without sending stray signals.
    if (!device.connected)
        return;
    // The state changes before any signal goes out, so a client that reads the properties in
    // response sees the new values.
    device.connected = false;
    device.resolved = false;
    DropGatt(device);
    EmitChanged(
        *device.object, kDevice, {{"Connected", sdbus::Variant(false)}, {"ServicesResolved", sdbus::Variant(false)}});
}

void FakeBluez::Disconnect(Device& device, sdbus::Result<>&& result)
{
    Record("Disconnect " + device.address);
    if (!device.connected)
        return result.returnError(sdbus::Error("org.bluez.Error.NotConnected", "Not Connected"));
    // By default the caller gets its reply before the link goes down. With the flag, the removals
    // and Connected=false reach it while its call is still pending.
    if (Flag("disconnect-signal-first")) {
        Drop(device);
        result.returnResults();
    } else {
        result.returnResults();
        Drop(device);
    }
}

void FakeBluez::Write(Device& device, std::size_t index, sdbus::Result<>&& result,
    const std::vector<std::uint8_t>& value, const Properties& options)
{
    const auto type = options.find("type");
    // The log line holds the first eight characters of the UUID, the bytes and the write type, as
    // in "WriteValue 6e400002 ... type=command", with "-" if no type was given.
    Record("WriteValue " + device.characteristics.at(index).uuid.substr(0, 8) + " " + kelo::PacketHex::Format(value)
        + " type=" + (type != options.end() ? Text(type->second) : "-"));
    Characteristic& characteristic = device.characteristics.at(index);
    if (!device.connected)
        return result.returnError(sdbus::Error("org.bluez.Error.Failed", "Not connected"));
    // One write at a time for each characteristic: while one is held, another is refused. It then
    // shows up in Calls but not in Writes.
    if (!characteristic.held.empty())
        return result.returnError(sdbus::Error("org.bluez.Error.InProgress", "In Progress"));
    _writes.push_back(value);
    // The write is already listed in Writes, only its reply is kept back until ReleaseWrites or a
    // drop. The result must be moved into the list, as it is what the reply is sent through.
    if (Flag("hold-writes"))
        return characteristic.held.push_back(std::move(result));
    result.returnResults();
}

void FakeBluez::SetPowered(bool powered)
{
    _powered = powered;
    // Turning the power off drops every connected device first and ends discovery, so the device
    // signals precede the adapter's. Turning it on again does not restart discovery or reconnect
    // anything.
    if (!powered) {
        for (auto& [address, device] : _devices)
            Drop(*device);
        _discovering = false;
    }
    // Both values go out in one signal, so a client never sees an adapter that is off but still
    // discovering.
    EmitChanged(
        *_adapter, kAdapter, {{"Powered", sdbus::Variant(powered)}, {"Discovering", sdbus::Variant(_discovering)}});
}

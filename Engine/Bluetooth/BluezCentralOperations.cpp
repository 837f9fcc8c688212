// Scan, connection and write operations of BluezCentral.
#include "Engine/Bluetooth/BluezCentral.h"
#include "Engine/Bluetooth/BluezNames.h"
#include "Engine/Core/Log.h"

#include <sdbus-c++/sdbus-c++.h>

namespace engine {
using namespace bluez;
namespace {
constexpr auto kHeldWriteRetry = std::chrono::milliseconds(50);
} // namespace

// The scan state is stored before the first call, since the replies arrive later from the bus.
// Discovery is started from the filter's reply, not straight after the call, so BlueZ has dealt
// with the filter before it starts looking.
void BluezCentral::Scan(const BleScanOptions& options, BleScanCallbacks callbacks)
{
    const std::string adapter = _cache.AdapterPath();
    if (adapter.empty())
        return ReportError("org.bluez.Error.NotReady: no adapter");
    // Replaces the state of an earlier scan, so its seen and reported sets start empty and known
    // devices are announced again.
    _scan = ScanState {std::move(callbacks), {}, {}};
    // Every RSSI change is reported only while an RSSI filter is set.
    std::map<std::string, sdbus::Variant> filter {{"Transport", sdbus::Variant(std::string("le"))},
        {"DuplicateData", sdbus::Variant(true)}, {"RSSI", sdbus::Variant(std::int16_t {-127})}};
    // Without service UUIDs the key is left out altogether, and devices are not filtered by
    // service.
    if (!options.serviceUuids.empty())
        filter.emplace("UUIDs", sdbus::Variant(options.serviceUuids));
    Proxy(adapter)
        .callMethodAsync("SetDiscoveryFilter")
        .onInterface(kAdapter)
        .withArguments(filter)
        .uponReplyInvoke([this](const sdbus::Error* error) {
            // There is no return here: a refused filter is reported, yet discovery starts all the
            // same, just with less filtering.
            if (error != nullptr)
                ReportError(Describe(*error));
            StartDiscovery();
        });
}

void BluezCentral::StartDiscovery()
{
    // StopScan may have run, or the adapter may have gone, while the filter call was under way.
    if (!_scan || _cache.AdapterPath().empty())
        return;
    Proxy(_cache.AdapterPath())
        .callMethodAsync("StartDiscovery")
        .onInterface(kAdapter)
        .uponReplyInvoke([this](const sdbus::Error* error) {
            // InProgress: discovery already runs, which is what we want.
            if (error != nullptr && error->getName() != "org.bluez.Error.InProgress")
                ReportError(Describe(*error));
        });
}

void BluezCentral::StopScan()
{
    // The state is cleared before the call goes out, so DeviceChanged drops whatever still
    // arrives, and a second StopScan sends nothing.
    if (!std::exchange(_scan, std::nullopt) || _cache.AdapterPath().empty())
        return;
    Proxy(_cache.AdapterPath())
        .callMethodAsync("StopDiscovery")
        .onInterface(kAdapter)
        .uponReplyInvoke([this](const sdbus::Error* error) {
            // Only logged, because for the caller the scan has already ended.
            if (error != nullptr)
                Log("StopDiscovery: " + Describe(*error));
        });
}

// Turns a change in the cached device into scan reports. They are queued with copies of the
// callbacks and values, so they stay valid if the scan ends or the device is removed before they
// run.
void BluezCentral::DeviceChanged(const std::string& path, bool advertised, bool renamed)
{
    // Devices cached from earlier runs count only once this scan sees them.
    if (!_scan || (!advertised && !_scan->seen.contains(path)))
        return;
    // From now on changes without an advertisement, such as a new name, also pass the check above.
    _scan->seen.insert(path);
    const BluezObject& device = _cache.At(path);
    const auto callbacks = _scan->callbacks;
    // The key is address and name together: a device first seen without a name is reported once
    // with the empty name and again when the name arrives, but not for repeats of the same pair.
    if (_scan->reported.emplace(device.address, device.name).second && callbacks.device)
        _reports.Post([callbacks, address = device.address, name = device.name] { callbacks.device(address, name); });
    // A change that is only a rename goes to the device callback alone. With advertised false and
    // renamed false the advertising callback still runs; a missing RSSI is passed as kRssiUnknown.
    if ((advertised || !renamed) && callbacks.advertising)
        _reports.Post(
            [callbacks, address = device.address, name = device.name, rssi = device.rssi.value_or(kRssiUnknown),
                data = device.data] { callbacks.advertising(address, name, rssi, data); });
}

// Works only for a device that is already in the cache on the chosen adapter. Failures go to
// ReportError, as BleConnectCallbacks gets no call for them here.
void BluezCentral::Connect(const std::string& address, BleConnectCallbacks callbacks)
{
    const std::string path = _cache.FindDevice(address);
    if (path.empty())
        return ReportError("org.bluez.Error.DoesNotExist: no device " + address);
    if (_links.contains(path))
        return ReportError("org.bluez.Error.InProgress: already connecting to " + address);
    Link link;
    link.address = address;
    link.callbacks = std::move(callbacks);
    // Registered before the call, because the reply handler looks the link up by path and a second
    // Connect for the same device must be refused.
    _links.emplace(path, std::move(link));
    CallConnect(path);
}

void BluezCentral::CallConnect(const std::string& path)
{
    Proxy(path)
        .callMethodAsync("Connect")
        .onInterface(kDevice)
        .withTimeout(kConnectTimeout)
        .uponReplyInvoke([this, path](const sdbus::Error* error) {
            // Looked up afresh, since LinkDown may have erased the entry while the call was
            // pending; the late reply is then ignored.
            const auto link = _links.find(path);
            if (link == _links.end())
                return;
            if (error == nullptr)
                return LinkUp(path);
            // An aborted LE connection attempt usually succeeds the second time.
            if (error->getName() == "org.bluez.Error.Failed" && !std::exchange(link->second.retried, true))
                return CallConnect(path);
            // Reached by a second Failed or by any other error. Erasing the entry lets a later
            // Connect for this device start anew, with its one retry available again.
            ReportError(Describe(*error));
            _links.erase(link);
        });
}

// The link must exist, as at() throws otherwise. Calling this again is harmless: the connected
// report is posted only when up changes from false to true, and it is queued ahead of the
// characteristics.
void BluezCentral::LinkUp(const std::string& path)
{
    Link& link = _links.at(path);
    if (!std::exchange(link.up, true) && link.callbacks.connected)
        _reports.Post([callback = link.callbacks.connected, address = link.address] { callback(address); });
    ReportCharacteristics(path);
}

void BluezCentral::ReportCharacteristics(const std::string& devicePath)
{
    // Only once the services are resolved *and* their objects are there; a characteristic
    // exported later is reported when it appears.
    const auto found = _links.find(devicePath);
    const BluezObject* device = _cache.Find(devicePath);
    if (found == _links.end() || !found->second.up || device == nullptr || !device->servicesResolved)
        return;
    Link& link = found->second;
    for (const auto& characteristic : _cache.CharacteristicsOf(devicePath)) {
        // The path is marked as reported first, so repeated calls post only characteristics that
        // are new to this link.
        if (!link.reported.insert(characteristic.path).second || !link.callbacks.characteristic)
            continue;
        _reports.Post([callback = link.callbacks.characteristic, address = link.address, characteristic] {
            callback(address, characteristic.service, characteristic.uuid);
        });
    }
}

void BluezCentral::LinkDown(const std::string& path)
{
    const auto found = _links.find(path);
    if (found == _links.end())
        return;
    // Moved out and erased before anything is posted, so a second call for the same path finds
    // nothing and each completion is delivered once.
    Link link = std::move(found->second);
    _links.erase(found);
    // The connect-time report first, then the disconnect's completion.
    if (link.callbacks.disconnected)
        _reports.Post([callback = link.callbacks.disconnected, address = link.address] { callback(address); });
    if (link.disconnectDone)
        _reports.Post([callback = link.disconnectDone, address = link.address] { callback(address); });
}

void BluezCentral::Disconnect(const std::string& address, std::function<void(const std::string&)> done)
{
    const std::string path = _cache.FindDevice(address);
    // An unknown address gives an empty path, which Connect never stores, so it ends as
    // NotConnected too.
    const auto link = _links.find(path);
    if (link == _links.end())
        return ReportError("org.bluez.Error.NotConnected: " + address);
    // Kept in the link and posted by LinkDown, not by the reply, so it runs once the link is
    // really gone.
    link->second.disconnectDone = std::move(done);
    Proxy(path)
        .callMethodAsync("Disconnect")
        .onInterface(kDevice)
        .uponReplyInvoke([this, path](const sdbus::Error* error) {
            if (error != nullptr && error->getName() != "org.bluez.Error.NotConnected")
                ReportError(Describe(*error));
            // The reply may come before or after Connected turns false; without that signal
            // the link is down when the cache says so.
            const BluezObject* device = _cache.Find(path);
            // While the cache still shows the device as connected, the link is kept and done stays
            // pending until LinkDown is called.
            if (device == nullptr || !device->connected)
                LinkDown(path);
        });
}

// Failures go to this write's own failed callback through the report queue, never directly from
// within the call.
void BluezCentral::Write(const std::string& address, const std::string& service, const std::string& characteristic,
    std::span<const std::uint8_t> bytes, bool withResponse, BleWriteCallbacks callbacks)
{
    const auto fail = [&](const std::string& error) { FailWrite(callbacks, characteristic, error); };
    const std::string device = _cache.FindDevice(address);
    const auto link = _links.find(device);
    if (link == _links.end() || !link->second.up)
        return fail("org.bluez.Error.Failed: Not connected");
    const std::string path = _cache.FindCharacteristic(device, service, characteristic);
    if (path.empty())
        return fail("org.bluez.Error.DoesNotExist: no characteristic " + characteristic);
    // The deadline is set once and shared by all attempts, so retries do not extend the time the
    // caller waits.
    const auto now = std::chrono::steady_clock::now();
    // The bytes are copied because the span belongs to the caller, while the write may be sent
    // again later.
    CallWrite({path, characteristic, {bytes.begin(), bytes.end()}, withResponse ? "request" : "command",
        std::move(callbacks), now + _settings.writeTimeout, now});
}

void BluezCentral::CallWrite(HeldWrite write)
{
    // Each attempt gets only what is left of the write's time: after 3000 ms of 5000 the timeout
    // is 2000 ms. The floor of 1 ms below keeps it positive when the deadline has passed.
    const auto left
        = std::chrono::duration_cast<std::chrono::microseconds>(write.deadline - std::chrono::steady_clock::now());
    const std::map<std::string, sdbus::Variant> options {{"type", sdbus::Variant(write.type)}};
    const std::string path = write.path;
    Proxy(path)
        .callMethodAsync("WriteValue")
        .onInterface(kGattCharacteristic)
        .withArguments(write.bytes, options)
        .withTimeout(std::max(left, std::chrono::microseconds(1000)))
        .uponReplyInvoke([this, write = std::move(write)](const sdbus::Error* error) {
            const std::string& characteristic = write.characteristic;
            if (error == nullptr) {
                // A reply shows that BlueZ is free again, so a later InProgress counts as an
                // ordinary failure.
                _timedOut.erase(write.path);
                return _reports.Post([completed = write.callbacks.completed, characteristic] {
                    if (completed)
                        completed(characteristic);
                });
            }
            // BlueZ keeps waiting for the robot's reply to a write we gave up on, and refuses
            // the next one until then: issue it again while its own time lasts.
            const bool blocked = error->getName() == "org.bluez.Error.InProgress" && _timedOut.contains(write.path);
            // Each attempt keeps at least one pause of time for its answer.
            const auto retryAt = std::chrono::steady_clock::now() + kHeldWriteRetry;
            // With the default 5000 ms, a refusal after 4800 ms is held (4800 + 50 + 50 < 5000),
            // while one after 4900 ms fails at once. A write whose link is gone is not held
            // either.
            if (blocked && _links.contains(_cache.DeviceOf(write.path)) && retryAt + kHeldWriteRetry < write.deadline) {
                HeldWrite& again = _held.emplace_back(write);
                again.retryAt = retryAt;
                return;
            }
            // This write fails and is not sent again; the mark only lets the following writes to
            // the characteristic be held.
            if (error->getName() == "org.freedesktop.DBus.Error.NoReply")
                _timedOut.insert(write.path);
            FailWrite(write.callbacks, characteristic, Describe(*error));
        });
}

void BluezCentral::FailWrite(
    const BleWriteCallbacks& callbacks, const std::string& characteristic, const std::string& error)
{
    _reports.Post([failed = callbacks.failed, characteristic, error] {
        if (failed)
            failed(characteristic, error);
    });
}

// Due writes are taken out of _held before any is issued, since the reply handler of CallWrite
// adds to that list. They go out in the order they were held.
void BluezCentral::RetryHeldWrites()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<HeldWrite> due;
    for (auto held = _held.begin(); held != _held.end();) {
        if (held->retryAt > now) {
            ++held;
            continue;
        }
        due.push_back(std::move(*held));
        held = _held.erase(held);
    }
    for (auto& write : due)
        CallWrite(std::move(write));
}

void BluezCentral::Log(std::string_view text)
{
    // The engine:: prefix is needed because plain Log means this method inside the class.
    engine::Log::Info("[bluez] " + std::string(text));
}

} // namespace engine

/*
 * Simulates a BLE library by turning each request into work with a due time, queued in `_due` and
 * run by Pump on its caller's thread. Connect creates an entry in `_links`, and the connection,
 * characteristic and write deliveries queued for it carry the link's id, so they can tell whether
 * that link still exists when they run. Scanning sits outside the queue: Pump starts an
 * advertising round whenever the time in `_scan` is reached. Dropping a link removes it at once,
 * while the report of it waits in the queue.
 */
#include "Engine/Bluetooth/SimulatedCentral.h"

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace engine {

SimulatedCentral::SimulatedCentral(std::function<double()> clock)
    : SimulatedCentral(std::move(clock), Settings {})
{
}

SimulatedCentral::SimulatedCentral(std::function<double()> clock, Settings settings)
    : _clock(std::move(clock))
    , _settings(settings)
{
    // Robots are numbered from 1 but indexed from 0, so Robot(0) is number 1.
    for (int number = 1; number <= settings.robots; ++number)
        _robots.push_back(std::make_unique<SimulatedRobot>(number));
}

bool SimulatedCentral::Pump()
{
    // One reading of the clock decides what is due in this call. A disconnected report queued by
    // the DropAll below gets its own reading, so it goes out in this Pump only if the clock still
    // shows `now`.
    const double now = Now();
    // A radio switched off takes every connection and the scan with it.
    if (!_adapter.IsEnabled()) {
        _scan.reset();
        DropAll();
    }
    // Due work leaves `_due` before any of it runs, because a callback may call Connect or Write,
    // and the At behind them grows the vector. Work queued that way waits for the next Pump even
    // if it is already due.
    std::vector<Due> ready;
    auto late = std::stable_partition(_due.begin(), _due.end(), [now](const Due& due) { return due.time <= now; });
    std::move(_due.begin(), late, std::back_inserter(ready));
    _due.erase(_due.begin(), late);
    // Equal times fall back to queueing order: two entries at 2.0 with orders 4 and 5 run 4 first.
    // Disconnect relies on this to report the lost link before its `done`.
    std::sort(ready.begin(), ready.end(),
        [](const Due& a, const Due& b) { return a.time != b.time ? a.time < b.time : a.order < b.order; });
    for (auto& due : ready)
        RunGuarded("simulated bluetooth", due.work);
    // Read after the queued work has run, so a scan that a callback has just started or stopped is
    // taken into account.
    const bool advertising = _scan && now >= _scan->nextAdvertising;
    if (advertising)
        Advertise(now);
    return !ready.empty() || advertising;
}

// Empty when no work is queued and no scan runs, so there is nothing to wake up for.
std::optional<double> SimulatedCentral::NextDue() const
{
    std::optional<double> earliest;
    if (_scan)
        earliest = _scan->nextAdvertising;
    for (const Due& due : _due)
        if (!earliest || due.time < *earliest)
            earliest = due.time;
    return earliest;
}

void SimulatedCentral::At(double time, std::function<void()> work)
{
    _due.push_back({time, _order++, std::move(work)});
}

void SimulatedCentral::Fail(const std::string& error)
{
    // `_error` is looked up at delivery, so the handler of the latest Initialize gets the message;
    // with no handler set it is dropped.
    Soon([this, error] {
        if (_error)
            _error(error);
    });
}

void SimulatedCentral::Initialize(bool, bool, std::function<void()> initialized, ErrorCallback error)
{
    // Stored before the radio check so that a NotReady failure reaches the new handler.
    _error = std::move(error);
    if (!_adapter.IsEnabled())
        return Fail("NotReady: the adapter is off");
    Soon(std::move(initialized));
}

void SimulatedCentral::Deinitialize(std::function<void()> done)
{
    // The links are dropped before `done` is queued, which puts their disconnected reports ahead
    // of it.
    _scan.reset();
    DropAll();
    Soon(std::move(done));
}

void SimulatedCentral::DisconnectAll()
{
    DropAll();
}

void SimulatedCentral::Scan(const BleScanOptions&, BleScanCallbacks callbacks)
{
    if (!_adapter.IsEnabled())
        return Fail("NotReady: the adapter is off");
    // A new scan replaces a running one and starts with an empty `reported` set, so known robots
    // are announced as devices again. Its first round is due immediately, at the next Pump.
    _scan = ScanState {std::move(callbacks), {}, Now()};
}

void SimulatedCentral::StopScan()
{
    _scan.reset();
}

void SimulatedCentral::Advertise(double now)
{
    // Counted from this round and not from the time it was due, so a late Pump causes no burst:
    // with an interval of 0.1, a round due at 1.0 but run at 1.25 is followed by one at 1.35.
    _scan->nextAdvertising = now + _settings.advertisingInterval;
    // A copy, because a handler may call StopScan or Scan, which destroys the callbacks held in
    // `_scan` while one of them is running.
    const BleScanCallbacks callbacks = _scan->callbacks;
    for (const auto& robot : _robots) {
        // A connected robot stops advertising, as the real one does.
        if (_links.contains(robot->Address()))
            continue;
        // The name is part of the key, so a robot renamed during the scan is reported as a device
        // a second time.
        const auto key = std::make_pair(robot->Address(), robot->Name());
        if (_scan->reported.insert(key).second && callbacks.device)
            callbacks.device(robot->Address(), robot->Name());
        if (callbacks.advertising)
            callbacks.advertising(robot->Address(), robot->Name(), robot->Rssi(now), robot->AdvertisementBytes());
        if (!_scan)
            return; // a report handler stopped the scan
    }
}

SimulatedRobot* SimulatedCentral::FindRobot(const std::string& address)
{
    for (const auto& robot : _robots)
        if (robot->Address() == address)
            return robot.get();
    return nullptr;
}

// A link exists from Connect on but counts as connected only once its delay has passed and `up` is
// set.
bool SimulatedCentral::IsConnected(const std::string& address) const
{
    const auto link = _links.find(address);
    return link != _links.end() && link->second.up;
}

// Guards queued work against a reconnect. If link 1 is dropped and the same address gets link 2,
// work queued for link 1 finds id 2 and does nothing to the new link.
bool SimulatedCentral::IsCurrent(const std::string& address, int id) const
{
    const auto link = _links.find(address);
    return link != _links.end() && link->second.id == id;
}

void SimulatedCentral::Connect(const std::string& address, BleConnectCallbacks callbacks)
{
    SimulatedRobot* robot = FindRobot(address);
    if (!_adapter.IsEnabled())
        return Fail("NotReady: the adapter is off");
    if (robot == nullptr)
        return Fail("DoesNotExist: no device " + address);
    // Holds for a link that is already up as well as for one still connecting; either way the
    // existing link is left alone.
    if (_links.contains(address))
        return Fail("InProgress: already connecting to " + address);
    const int id = _nextLinkId++;
    _links.emplace(address, Link {id, std::move(callbacks)});
    ScheduleConnection(address, id, *robot);
}

void SimulatedCentral::ScheduleConnection(const std::string& address, int id, SimulatedRobot& robot)
{
    // With the default delay of 0.015, a Connect at 1.000 reports connected at 1.015 and the
    // characteristics at 1.030. The times are fixed here, so a later SetLinkDelay does not move
    // them.
    const double now = Now();
    At(now + _settings.linkDelay, [this, address, id] {
        if (!IsCurrent(address, id))
            return;
        Link& link = _links.at(address);
        link.up = true;
        if (link.callbacks.connected)
            link.callbacks.connected(address);
    });
    // Service discovery takes one more round trip; then every characteristic is reported.
    for (const auto& info : robot.Characteristics())
        ReportCharacteristic(now + 2 * _settings.linkDelay, address, id, info);
}

void SimulatedCentral::ExportLateCharacteristic(const std::string& address, GattCharacteristicInfo info)
{
    SimulatedRobot* robot = FindRobot(address);
    if (robot == nullptr)
        return;
    // Kept on the robot even without a link, so the next Connect reports it along with the others.
    robot->AddCharacteristic(info);
    const auto link = _links.find(address);
    if (link == _links.end() || !link->second.up)
        return;
    ReportCharacteristic(Now(), address, link->second.id, info);
}

void SimulatedCentral::ReportCharacteristic(
    double time, const std::string& address, int id, const GattCharacteristicInfo& info)
{
    At(time, [this, address, id, info] {
        if (!IsCurrent(address, id))
            return;
        // Copied so that a handler that drops the link does not destroy the function it was called
        // through.
        const auto callbacks = _links.at(address).callbacks;
        if (callbacks.characteristic)
            callbacks.characteristic(address, info.service, info.characteristic);
    });
}

void SimulatedCentral::DropLink(const std::string& address)
{
    const auto link = _links.find(address);
    if (link == _links.end())
        return;
    // The callbacks are saved before the erase because the report outlives the link. With the
    // entry gone, the address can be connected again at once. A link that never came up also
    // reports disconnected.
    const auto callbacks = link->second.callbacks;
    _links.erase(link);
    if (callbacks.disconnected)
        Soon([callbacks, address] { callbacks.disconnected(address); });
}

void SimulatedCentral::DropAll()
{
    // The addresses are gathered first because DropLink erases from the map being walked.
    std::vector<std::string> addresses;
    for (const auto& [address, link] : _links)
        addresses.push_back(address);
    for (const auto& address : addresses)
        DropLink(address);
}

// Links still connecting are neither dropped nor counted.
std::size_t SimulatedCentral::DropConnectedLinks()
{
    std::vector<std::string> connected;
    for (const auto& [address, link] : _links)
        if (link.up)
            connected.push_back(address);
    for (const auto& address : connected)
        DropLink(address);
    return connected.size();
}

void SimulatedCentral::Disconnect(const std::string& address, std::function<void(const std::string&)> done)
{
    if (!_links.contains(address))
        return Fail("NotConnected: " + address);
    DropLink(address);
    if (done)
        Soon([done, address] { done(address); });
}

void SimulatedCentral::Write(const std::string& address, const std::string& service, const std::string& characteristic,
    std::span<const std::uint8_t> bytes, bool, BleWriteCallbacks callbacks)
{
    SimulatedRobot* robot = FindRobot(address);
    const auto fail = [this, characteristic, callbacks](double time, std::string error) {
        At(time, [characteristic, callbacks, error] {
            if (callbacks.failed)
                callbacks.failed(characteristic, error);
        });
    };
    if (robot == nullptr || !IsConnected(address))
        return fail(Now(), "Failed: Not connected");
    const GattCharacteristicInfo* info = robot->FindCharacteristic(service, characteristic);
    if (info == nullptr || !info->writable)
        return fail(Now(), "NotPermitted: " + characteristic + " is not writable");
    // Asked before the write error, so if both faults are set this write times out and the error
    // is left for a later one. With the default timeout, a write at 2.0 fails at 7.0, even if the
    // link drops in between.
    if (robot->TakeIgnoreWrite())
        return fail(Now() + _settings.writeTimeout, "Failed: write timed out");
    if (auto error = robot->TakeWriteError())
        return fail(Now() + _settings.linkDelay, *error);
    const int id = _links.at(address).id;
    const double arrival = Now() + _settings.linkDelay;
    // The span only refers to the caller's memory, which may be gone by the time the packet
    // arrives.
    ByteArray copy(bytes.begin(), bytes.end());
    At(arrival, [this, address, id, arrival, characteristic, copy, callbacks] {
        DeliverWrite({address, id, arrival}, characteristic, copy, callbacks);
    });
}

void SimulatedCentral::DeliverWrite(const Arrival& arrival, const std::string& characteristic, const ByteArray& bytes,
    const BleWriteCallbacks& callbacks)
{
    // A link dropped while the packet was on its way loses it.
    if (!IsCurrent(arrival.address, arrival.linkId)) {
        if (callbacks.failed)
            callbacks.failed(characteristic, "Failed: Not connected");
        return;
    }
    // The robot is given the scheduled arrival, not the time of the Pump: a packet due at 1.015
    // but delivered at 1.030 still arrives at 1.015. It handles the packet before the app hears of
    // completion.
    if (SimulatedRobot* robot = FindRobot(arrival.address))
        robot->Receive(arrival.time, bytes);
    if (callbacks.completed)
        callbacks.completed(characteristic);
}

void SimulatedCentral::Log(std::string_view text)
{
    engine::Log::Info("[sim] " + std::string(text));
}

} // namespace engine

#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct GattCharacteristicInfo {
    std::string service;
    std::string characteristic;
    bool writable = false;
};

// One virtual robot of the simulator: what it advertises, the characteristics it offers and
// the faults a test asked it to show. What it does with a packet is up to the subscribers of
// OnPacketReceived (the firmware model lives with the app).
class SimulatedRobot {
public:
    // Robot `number` (1, 2, ...) is "KELO:SIM-<number>" at an address that never changes.
    explicit SimulatedRobot(int number);

    const std::string& Address() const { return _address; }
    const std::string& Name() const { return _name; }
    // Advertises under another name from now on (a second device report in a running scan).
    void Rename(std::string name) { _name = std::move(name); }
    // Slowly varying signal strength at `time` seconds.
    int Rssi(double time) const;
    ByteArray AdvertisementBytes() const;
    const std::vector<GattCharacteristicInfo>& Characteristics() const { return _characteristics; }
    void AddCharacteristic(GattCharacteristicInfo info) { _characteristics.push_back(std::move(info)); }
    const GattCharacteristicInfo* FindCharacteristic(const std::string& service, const std::string& uuid) const;

    // Faults for the next write: fail it with `error`, or never acknowledge it.
    void FailNextWrite(std::string error) { _nextWriteError = std::move(error); }
    void IgnoreNextWrite() { _ignoreNextWrite = true; }
    std::optional<std::string> TakeWriteError();
    bool TakeIgnoreWrite();

    // (time of arrival in seconds, the packet)
    EventSink<double, const ByteArray&> OnPacketReceived() { return _packetReceived; }
    void Receive(double time, const ByteArray& packet) { _packetReceived.Raise(time, packet); }

private:
    int _number;
    std::string _address;
    std::string _name;
    std::vector<GattCharacteristicInfo> _characteristics;
    std::optional<std::string> _nextWriteError;
    bool _ignoreNextWrite = false;
    Event<double, const ByteArray&> _packetReceived {"OnPacketReceived"};
};

} // namespace engine

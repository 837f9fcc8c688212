/*
 * Derives what a virtual robot shows on the air from its number, so the same number gives the same
 * address, first name and signal curve in every run. Write faults work once: a Take method returns
 * the pending fault and clears it in the same step.
 */
#include "Engine/Bluetooth/SimulatedRobot.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {
namespace {
std::string AddressOf(int number)
{
    // Seventeen characters and the closing zero. Number 258 ends in 01:02; only the low 16 bits
    // count, so addresses repeat after 65536 numbers.
    char text[18];
    std::snprintf(text, sizeof text, "C0:DE:5E:00:%02X:%02X", (number >> 8) & 0xFF, number & 0xFF);
    return text;
}
} // namespace

SimulatedRobot::SimulatedRobot(int number)
    : _number(number)
    , _address(AddressOf(number))
    , _name("KELO:SIM-" + std::to_string(number))
    , _characteristics {
          {kNordicUartService, kNordicUartRx, true},
          {kNordicUartService, kNordicUartTx, false},
          {"0000180a-0000-1000-8000-00805f9b34fb", "00002a29-0000-1000-8000-00805f9b34fb", false},
          {"0000180a-0000-1000-8000-00805f9b34fb", "00002a26-0000-1000-8000-00805f9b34fb", false},
      }
{
}

int SimulatedRobot::Rssi(double time) const
{
    // Each robot a little weaker than the one before, drifting a few dBm over seconds.
    const double drift = 4.0 * std::sin(0.3 * time + _number);
    // Robot 1 stays between -59 and -51, robot 2 between -66 and -58.
    return static_cast<int>(std::lround(-48.0 - 7.0 * _number + drift));
}

// The length byte counts the type byte too: a name of 10 characters gives 11.
ByteArray SimulatedRobot::AdvertisementBytes() const
{
    // One AD structure: the complete local name.
    ByteArray bytes {static_cast<std::uint8_t>(_name.size() + 1), 0x09};
    bytes.insert(bytes.end(), _name.begin(), _name.end());
    return bytes;
}

const GattCharacteristicInfo* SimulatedRobot::FindCharacteristic(
    const std::string& service, const std::string& uuid) const
{
    for (const auto& info : _characteristics)
        if (info.service == service && info.characteristic == uuid)
            return &info;
    return nullptr;
}

std::optional<std::string> SimulatedRobot::TakeWriteError()
{
    return std::exchange(_nextWriteError, std::nullopt);
}

bool SimulatedRobot::TakeIgnoreWrite()
{
    return std::exchange(_ignoreNextWrite, false);
}

} // namespace engine

#pragma once

#include "Engine/Bluetooth/SimulatedRobot.h"
#include "Engine/Core/Connection.h"
#include "Quarn/Scripts/DecodedPacket.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kelo {

// The firmware of one simulated robot: reads every packet it receives with the app's packet
// decoder, drives its six servos toward the commanded pose at the speed level's rate, and
// keeps (and optionally writes out) the log of what it received.
class SimulatedRobotFirmware {
public:
    struct Received {
        double time;
        std::vector<uint8_t> bytes;
        DecodedPacket decoded;
    };
    explicit SimulatedRobotFirmware(engine::SimulatedRobot& robot);
    SimulatedRobotFirmware(const SimulatedRobotFirmware&) = delete;
    SimulatedRobotFirmware& operator=(const SimulatedRobotFirmware&) = delete;

    // Each received packet is appended as "T WALL ADDRESS HEX DECODED": T the game time it was
    // due at, WALL the seconds since the epoch when it was delivered; null stops writing.
    void SetLog(std::ostream* log) { _log = log; }
    const std::vector<Received>& ReceivedPackets() const { return _received; }
    const std::array<float, 6>& Target() const { return _target; }
    // The servo angles at `time` (not before the last packet).
    std::array<float, 6> Angles(double time);

    static std::string LogLine(double time, double wallSeconds, const std::string& address, const Received& packet);

private:
    void OnPacket(double time, const std::vector<uint8_t>& bytes);
    void Advance(double time);

    std::string _address;
    engine::Connection _subscription;
    std::vector<Received> _received;
    std::ostream* _log = nullptr;
    std::array<float, 6> _angles;
    std::array<float, 6> _target;
    int _speedLevel = 3;
    double _time = 0;
};

} // namespace kelo

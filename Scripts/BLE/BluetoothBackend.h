#pragma once

#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "Scripts/BLE/SimulatedRobotFirmware.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BluezCentral;
class World;
} // namespace engine

namespace kelo {

// The BLE backend the app and the kelo tool run on, chosen by --ble: "bluez", "sim", or "auto"
// (BlueZ when it shows an adapter, else the simulated robots, until looking again finds one).
// Installed in the world while this object lives.
class BluetoothBackend {
public:
    struct Options {
        std::string choice = "auto";
        // Every packet a simulated robot receives is appended here, one line each.
        std::string simLog;
        int simRobots = 2;
        double linkDelay = 0.015;
        // How long a write waits for the robot's acknowledgement before it counts as lost.
        double writeTimeout = 5.0;
    };
    static inline const std::vector<std::string> kChoices {"auto", "bluez", "sim"};
    static constexpr const char* kFellBack = "No Bluetooth adapter: simulated robots in use";
    static constexpr const char* kFoundLater = "Bluetooth adapter found: BlueZ in use";

    BluetoothBackend(engine::World& world, const Options& options);
    ~BluetoothBackend();

    bool IsSimulated() const { return _simulator != nullptr; }
    // Null unless simulated.
    engine::SimulatedCentral* Simulator() { return _simulator.get(); }
    SimulatedRobotFirmware& Firmware(std::size_t robot) { return *_firmware.at(robot); }
    // One line for the log; while simulated robots stand in, also every screen's banner.
    const std::string& Description() const { return _description; }
    // Why the chosen BlueZ cannot be used (no adapter, no answer), or empty when it can.
    const std::string& Problem() const { return _problem; }

private:
    // Waits at most `limit` for BlueZ's first answer; true when it shows an adapter.
    static bool ProbeBluez(engine::BluezCentral& bluez, std::chrono::milliseconds limit);
    void StartSimulator(engine::World& world, const Options& options);
    // Fell back on the simulated robots: BlueZ takes over once it shows an adapter.
    bool LookForBluez(engine::World& world);

    std::chrono::milliseconds _writeTimeout;
    std::unique_ptr<engine::BluezCentral> _bluez;
    std::unique_ptr<engine::SimulatedCentral> _simulator;
    std::vector<std::unique_ptr<SimulatedRobotFirmware>> _firmware;
    std::ofstream _simLog;
    std::string _description;
    std::string _problem;
    engine::Bluetooth::Installation _installation;
};

} // namespace kelo

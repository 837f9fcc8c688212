#pragma once

#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "tools/kelo/CommandRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace kelo::cli {

// What every command that talks to a robot takes: the backend and whether to show the log.
struct BleOptions {
    BluetoothBackend::Options backend;
    bool verbose = false;
};
void AddBackendOptions(CLI::App& command, BleOptions& options);
// For CLI11's check(): empty when `address` is one, else why not.
std::string CheckAddress(const std::string& address);
// A --seconds value: above 0 and at most a day, said in words when it is not.
CLI::Validator SecondsAbove0(const std::string& what);

// A headless world holding the app's link on the chosen backend, stepped in real time.
class BleSession {
public:
    explicit BleSession(const BleOptions& options);
    ~BleSession() { _world.Shutdown(); }

    engine::World& World() { return _world; }
    BLEController& Link() { return _link; }

    // Steps frames as real time passes until `done` holds or `seconds` are over.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    void RunFor(double seconds)
    {
        RunUntil([] { return false; }, seconds);
    }
    // Brings the link up; false (with a message) when Bluetooth does not become usable.
    bool Start(CommandContext& context);
    // Finds the robot by a scan of at most `seconds` and connects; false with a message.
    bool Connect(const std::string& address, double seconds, CommandContext& context);
    void Disconnect();
    // Writes each packet only after the previous one was acknowledged, printing "written N/M"
    // after each; false with a message at the first that fails.
    bool WriteInTurn(const std::vector<engine::ByteArray>& packets, CommandContext& context);
    // The link monitor's figures for this run's writes of `packets`, one "Label: value" line
    // each; the packets not yet written are the pending ones.
    void PrintStats(const std::vector<engine::ByteArray>& packets, std::ostream& out);
    BluetoothBackend& Backend() { return _backend; }

private:
    std::string _choice;
    engine::World _world;
    engine::FrameRunner _runner {_world};
    BluetoothBackend _backend;
    BLEController& _link;
};

// Runs `body` with the log muted (unless verbose) and its error lines echoed to stderr.
void WithLog(const BleOptions& options, CommandContext& context, const std::function<void()>& body);

} // namespace kelo::cli

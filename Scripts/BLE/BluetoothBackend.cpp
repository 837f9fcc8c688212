/*
 * Picks the Bluetooth backend for a world and keeps it installed: BlueZ if a short probe finds an
 * adapter or the options insist on it, otherwise simulated robots. When the simulation is only a
 * fallback, it is installed together with a function that probes BlueZ again on request and, on
 * success, swaps the simulation out. BLEController::LookForAdapter makes that request and restarts
 * its link when told of a swap.
 */
#include "Scripts/BLE/BluetoothBackend.h"

#include "Engine/Bluetooth/BluezCentral.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kelo {

namespace {
// At start BlueZ may still be starting; later the picker waits on this, so only briefly.
constexpr std::chrono::milliseconds kFirstProbe {1000};
constexpr std::chrono::milliseconds kLaterProbe {250};
} // namespace

// The timeout is multiplied by 1000 and cut to a whole number, so 2.5 becomes 2500; the simulator
// takes the option unscaled.
BluetoothBackend::BluetoothBackend(engine::World& world, const Options& options)
    : _writeTimeout(static_cast<long>(options.writeTimeout * 1000))
{
    if (std::find(kChoices.begin(), kChoices.end(), options.choice) == kChoices.end())
        throw engine::RangeError("unknown Bluetooth backend " + options.choice);
    if (options.choice != "sim") {
        _bluez = std::make_unique<engine::BluezCentral>(engine::BluezCentral::Settings {_writeTimeout});
        // The probe comes first in the condition, so a forced "bluez" waits for an answer too.
        // Without an adapter only that choice gets in here, and the missing adapter is then
        // recorded as a problem.
        if (ProbeBluez(*_bluez, kFirstProbe) || options.choice == "bluez") {
            _description = "Bluetooth: BlueZ";
            if (!_bluez->HasAdapter())
                _problem = _bluez->Settled() ? "no Bluetooth adapter (BlueZ is not running or lists none)"
                                             : "BlueZ did not answer within a second";
            _installation = engine::Bluetooth::Install(world, *_bluez);
            engine::Log::Info(_description);
            if (!_problem.empty())
                engine::Log::Warning("Bluetooth: " + _problem);
            return;
        }
        _bluez.reset();
    }
    StartSimulator(world, options);
}

BluetoothBackend::~BluetoothBackend() = default;

bool BluetoothBackend::ProbeBluez(engine::BluezCentral& bluez, std::chrono::milliseconds limit)
{
    // BlueZ answers GetManagedObjects within milliseconds, or the bus says it is not there.
    const auto until = std::chrono::steady_clock::now() + limit;
    // Pump lets the answer arrive on this thread, which blocks meanwhile. An answer without an
    // adapter ends the wait early, and the result is false as on a timeout.
    while (!bluez.Settled() && std::chrono::steady_clock::now() < until) {
        bluez.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return bluez.HasAdapter();
}

bool BluetoothBackend::LookForBluez(engine::World& world)
{
    // Built beside the running simulation, which stays installed and untouched if the probe fails.
    auto bluez = std::make_unique<engine::BluezCentral>(engine::BluezCentral::Settings {_writeTimeout});
    if (!ProbeBluez(*bluez, kLaterProbe)) {
        engine::Log::Info("Bluetooth: looked again, still no adapter");
        return false;
    }
    // Out of the slot before the simulated robots go, and nothing of theirs is kept.
    _installation = {};
    // Each firmware was built on a robot of the simulator, so the firmware has to go first.
    _firmware.clear();
    _simulator.reset();
    _bluez = std::move(bluez);
    _description = kFoundLater;
    _installation = engine::Bluetooth::Install(world, *_bluez, _description);
    engine::Log::Info(_description);
    return true;
}

void BluetoothBackend::StartSimulator(engine::World& world, const Options& options)
{
    engine::SimulatedCentral::Settings settings;
    settings.robots = options.simRobots;
    settings.linkDelay = options.linkDelay;
    settings.writeTimeout = options.writeTimeout;
    // Simulated time is the world's frame time. The lambda keeps a reference, so the world must
    // outlive the simulator.
    _simulator = std::make_unique<engine::SimulatedCentral>([&world] { return world.Frames().Now(); }, settings);
    if (!options.simLog.empty())
        _simLog.open(options.simLog, std::ios::app);
    // A log that cannot be opened is reported, but the robots still run, with a null log.
    if (!options.simLog.empty() && !_simLog)
        engine::Log::Error("cannot open the simulated robots' log " + options.simLog);
    for (std::size_t robot = 0; robot < _simulator->RobotCount(); ++robot) {
        auto& firmware = *_firmware.emplace_back(std::make_unique<SimulatedRobotFirmware>(_simulator->Robot(robot)));
        firmware.SetLog(_simLog.is_open() ? &_simLog : nullptr);
    }
    const bool fellBack = options.choice != "sim";
    _description = fellBack ? kFellBack : "Simulated robots";
    engine::Bluetooth::LookAgainFunction lookAgain;
    // Only a fallback can be replaced later; a simulation that was asked for stays.
    if (fellBack)
        lookAgain = [this, &world] { return LookForBluez(world); };
    _installation = engine::Bluetooth::Install(world, *_simulator, _description, std::move(lookAgain));
    // Falling back is news to a user who expected a real robot; asking for the simulation is not.
    engine::Log::Write(fellBack ? engine::LogLevel::Warning : engine::LogLevel::Info, _description);
}

} // namespace kelo

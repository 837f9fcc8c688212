#include "Scripts/BLE/BluetoothBackend.h"

#include "Engine/Bluetooth/BluezCentral.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kelo {

BluetoothBackend::BluetoothBackend(engine::World& world, const Options& options)
{
    if (std::find(kChoices.begin(), kChoices.end(), options.choice) == kChoices.end())
        throw engine::RangeError("unknown Bluetooth backend " + options.choice);
    if (options.choice != "sim") {
        engine::BluezCentral::Settings settings;
        settings.writeTimeout = std::chrono::milliseconds(static_cast<long>(options.writeTimeout * 1000));
        _bluez = std::make_unique<engine::BluezCentral>(settings);
        if (ProbeBluez() || options.choice == "bluez") {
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

bool BluetoothBackend::ProbeBluez()
{
    // BlueZ answers GetManagedObjects within milliseconds, or the bus says it is not there.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!_bluez->Settled() && std::chrono::steady_clock::now() < limit) {
        _bluez->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return _bluez->HasAdapter();
}

void BluetoothBackend::StartSimulator(engine::World& world, const Options& options)
{
    engine::SimulatedCentral::Settings settings;
    settings.robots = options.simRobots;
    settings.linkDelay = options.linkDelay;
    settings.writeTimeout = options.writeTimeout;
    _simulator
        = std::make_unique<engine::SimulatedCentral>([&world] { return world.Frames().Now(); }, settings);
    if (!options.simLog.empty())
        _simLog.open(options.simLog, std::ios::app);
    if (!options.simLog.empty() && !_simLog)
        engine::Log::Error("cannot open the simulated robots' log " + options.simLog);
    for (std::size_t robot = 0; robot < _simulator->RobotCount(); ++robot) {
        auto& firmware = *_firmware.emplace_back(std::make_unique<SimulatedRobotFirmware>(_simulator->Robot(robot)));
        firmware.SetLog(_simLog.is_open() ? &_simLog : nullptr);
    }
    _description = options.choice == "sim" ? "Simulated robots" : "No Bluetooth adapter: simulated robots in use";
    _installation = engine::Bluetooth::Install(world, *_simulator, _description);
    engine::Log::Info(_description);
}

} // namespace kelo

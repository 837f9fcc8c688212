#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BluetoothBackend.h"

#include <CLI/CLI.hpp>

#include <string>

int main(int argc, char** argv)
{
    CLI::App cli{"KELO Companion: find, drive, record and play back the KELO robot"};
    int frames = 120;
    cli.add_option("--headless-frames", frames, "frames to run without a window")->check(CLI::NonNegativeNumber);
    kelo::BluetoothBackend::Options bluetooth;
    cli.add_option("--ble", bluetooth.choice, "Bluetooth backend: auto (BlueZ when there is an adapter), bluez or sim")
        ->check(CLI::IsMember(kelo::BluetoothBackend::kChoices));
    cli.add_option("--sim-log", bluetooth.simLog, "append every packet a simulated robot receives to this file");
    CLI11_PARSE(cli, argc, argv);

    engine::World world;
    engine::FrameRunner runner(world);
    kelo::BluetoothBackend backend(world, bluetooth);
    engine::Log::Info("kelo-app: no window yet, running the engine headless for " + std::to_string(frames) + " frames");
    runner.RunFrames(frames, 1.0 / 60.0);
    engine::Log::Info("kelo-app: headless run finished");
    return 0;
}

// Packets per second that reach a simulated robot while a pose is queued every frame, and the
// time from a queued pose to the robot, at several link delays and frame rates. Counters are
// in simulated time (the frames are stepped with a fixed clock), so they do not depend on the
// machine; the benchmark's own time is what one simulated second costs.
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "Scripts/UI/BLEUIController.h"
#include "Tesk/Scripts/QuarnController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

struct Figures {
    double packetsPerSecond = 0;
    double meanLatency = 0;
    double maxLatency = 0;
};

Figures RunScenario(double linkDelay, double frameSeconds, double seconds)
{
    engine::World world;
    engine::FrameRunner runner(world);
    kelo::BluetoothBackend backend(world, {"sim", "", 1, linkDelay});
    world.CreateObject("BLE").AddComponent<kelo::BLEController>();
    engine::GameObject& screen = world.CreateObject("Screen");
    auto& picker = screen.AddComponent<kelo::BLEUIController>();
    engine::Settings store(std::filesystem::temp_directory_path() / "kelo-bench-settings.json");
    const engine::Connection storeInstalled = world.Systems().settings.Install(store);
    auto& device = screen.AddComponent<kelo::QuarnDeviceController>();
    device.bleUIController = engine::Ref<kelo::IPacketLink>(static_cast<kelo::IPacketLink*>(&picker));
    auto& controller = screen.AddComponent<kelo::QuarnController>();
    controller.deviceController = engine::Ref<kelo::QuarnDeviceController>(device);
    runner.RunFrames(3, frameSeconds);
    const engine::SimulatedRobot& robot = backend.Simulator()->Robot(0);
    picker.ConnectToDevice({robot.Address(), robot.Name()});
    while (!picker.Writable())
        runner.Step(frameSeconds);

    // Each frame's pose is unique (axes 0 and 1 count frames); remember when each was queued.
    std::map<std::pair<int, int>, double> queuedAt;
    const auto& received = backend.Firmware(0).ReceivedPackets();
    const std::size_t before = received.size();
    const double start = world.GetTime().UnscaledTime();
    for (int frame = 0; world.GetTime().UnscaledTime() - start < seconds; ++frame) {
        const std::pair<int, int> key {10 + frame % 150, 10 + frame / 150 % 150};
        const std::vector<float> pose {static_cast<float>(key.first), static_cast<float>(key.second), 90, 90, 90, 90};
        controller.SetPose(pose);
        queuedAt[key] = world.GetTime().UnscaledTime();
        runner.Step(frameSeconds);
    }
    Figures figures;
    int poses = 0;
    for (std::size_t i = before; i < received.size(); ++i) {
        if (received[i].decoded.kind != kelo::DecodedPacket::Kind::Pose)
            continue;
        const auto& angles = received[i].decoded.Angles;
        const double latency = received[i].time - queuedAt[{angles[0], angles[1]}];
        figures.meanLatency += latency;
        figures.maxLatency = std::max(figures.maxLatency, latency);
        ++poses;
    }
    figures.packetsPerSecond = poses / seconds;
    figures.meanLatency /= std::max(poses, 1);
    world.Shutdown();
    return figures;
}

void BM_PosesToSimulatedRobot(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);
    const double linkDelay = state.range(0) / 10000.0; // tenths of milliseconds
    const double frameSeconds = 1.0 / static_cast<double>(state.range(1));
    Figures figures;
    for (auto _ : state)
        figures = RunScenario(linkDelay, frameSeconds, 5.0);
    state.counters["packets_per_s"] = figures.packetsPerSecond;
    // One pose is queued a frame and one write is in flight: the lower of the two rates.
    state.counters["ceiling_per_s"] = std::min(1 / frameSeconds, 1 / linkDelay);
    // Queued to received by the robot; the write itself was issued one link delay earlier.
    state.counters["to_robot_mean_ms"] = figures.meanLatency * 1000;
    state.counters["to_robot_max_ms"] = figures.maxLatency * 1000;
    state.counters["to_write_mean_ms"] = (figures.meanLatency - linkDelay) * 1000;
}

BENCHMARK(BM_PosesToSimulatedRobot)
    ->ArgNames({"delay_0.1ms", "fps"})
    ->ArgsProduct({{75, 150, 300}, {60, 240}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

// The robot command path per call: kinematics, packet building, a relative axis move through
// the controller into the device queue, and one frame of a screen with the kinematic model.
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/IPacketLink.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Tesk/Scripts/QuarnController.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelo;

// A link that always takes the write, so the send loop runs every physics step.
class CountingLink : public engine::Component, public IPacketLink {
public:
    long writes = 0;
    bool Writable() const override { return true; }
    void SendByte(const std::string&, const std::string&, const std::vector<uint8_t>& data) override
    {
        writes += static_cast<long>(data.size() / QuarnDeviceController::kPacketSize);
    }
    engine::EventSink<> OnConnectionReady() override { return _connectionReady; }
    engine::EventSink<> OnWritable() override { return _writable; }

private:
    engine::Event<> _connectionReady;
    engine::Event<> _writable;
};

void BM_InverseThenForwardKinematics(benchmark::State& state)
{
    double x = 60;
    for (auto _ : state) {
        const auto angles = ArmKinematics::Inverse(ArmKinematics::kLinks, x, 60, 80);
        benchmark::DoNotOptimize(ArmKinematics::Forward(ArmKinematics::kLinks, *angles));
        x = x == 60 ? 61 : 60;
    }
}
BENCHMARK(BM_InverseThenForwardKinematics);

void BM_BuildPosePacket(benchmark::State& state)
{
    const std::vector<float> pose {90, 45.9f, 170, 110, 0, 12.5f};
    for (auto _ : state)
        benchmark::DoNotOptimize(QuarnDeviceController::GetModuleControlPacket(1,
            QuarnDeviceController::WholeDegrees(pose[0]), QuarnDeviceController::WholeDegrees(pose[1]),
            QuarnDeviceController::WholeDegrees(pose[2]), QuarnDeviceController::WholeDegrees(pose[3]),
            QuarnDeviceController::WholeDegrees(pose[4]), QuarnDeviceController::WholeDegrees(pose[5])));
}
BENCHMARK(BM_BuildPosePacket);

void BM_RotateAxisThroughControllerAndDevice(benchmark::State& state)
{
    engine::World world;
    engine::FrameRunner runner(world);
    auto& robot = world.CreateObject("Robot");
    auto& controller = robot.AddComponent<QuarnController>();
    controller.deviceController = &robot.AddComponent<QuarnDeviceController>();
    controller.initializePose = true;
    runner.Step(0);
    float offset = 1;
    for (auto _ : state) {
        controller.RotateAxis(1, offset);
        offset = -offset;
    }
    benchmark::DoNotOptimize(controller.deviceController->Board().Pose);
    world.Shutdown();
}
BENCHMARK(BM_RotateAxisThroughControllerAndDevice);

// One 10 ms frame with one physics step of a screen with the kinematic model, its joints and
// the device controller sending to a link, while the target keeps changing.
void BM_KinematicScreenFrame(benchmark::State& state)
{
    // The send loop logs every packet; the terminal would dominate the figure.
    engine::Log::SetStderrEnabled(false);
    engine::World world;
    engine::FrameRunner runner(world);
    auto& robot = world.CreateObject("Robot");
    auto& poses = robot.AddComponent<QuarnModelPoseController>();
    engine::Ref<engine::GameObject>* joints[] = {&poses.TeskA1, &poses.TeskA2, &poses.TeskA3, &poses.TeskGripperRight,
        &poses.TeskGripperLeft, &poses.MorvA1, &poses.MorvA2};
    for (auto* joint : joints)
        *joint = &world.CreateObject("Joint", &robot);
    auto& generator = robot.AddComponent<QuarnModelFrameGenerator>();
    generator.SetModelPoseController(&poses);
    auto& link = robot.AddComponent<CountingLink>();
    auto& device = robot.AddComponent<QuarnDeviceController>();
    device.bleUIController = &link;
    auto& controller = robot.AddComponent<QuarnPoseController>();
    controller.quarnModelFrameGenerator = &generator;
    controller.deviceController = &device;
    runner.Step(0.01);
    float offset = 2;
    for (auto _ : state) {
        controller.RotateAxis(0, offset);
        offset = -offset;
        runner.Step(0.01);
    }
    state.counters["packets"] = benchmark::Counter(static_cast<double>(link.writes));
    world.Shutdown();
}
BENCHMARK(BM_KinematicScreenFrame);

} // namespace

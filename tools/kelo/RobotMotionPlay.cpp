/*
 * Plays a motion on a connected robot by running the session's world until the motion ends or
 * Ctrl-C is pressed. Each frame steps the player, whose events go both to the printed lines and to
 * the controller that feeds the device. Afterwards stepping stops, waiting packets get a short
 * time to leave, and the link is disconnected.
 */
#include "tools/kelo/RobotMotionPlay.h"

#include "Motions/MotionPlayer.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/UI/BLEUIController.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tools/kelo/MotionPlayLines.h"

#include <atomic>
#include <csignal>

namespace kelo::cli {
namespace {

std::atomic<bool> interrupted = false;

// Only sets the flag; the run loops poll it, so disconnecting happens in normal code and not
// inside a signal handler.
extern "C" void OnInterrupt(int)
{
    interrupted = true;
}

// The command path of a screen: robot controller, device controller and a picker with no UI.
QuarnController& BuildCommandPath(engine::World& world)
{
    engine::GameObject& screen = world.CreateObject("Robot");
    auto& picker = screen.AddComponent<BLEUIController>();
    auto& device = screen.AddComponent<QuarnDeviceController>();
    // The device controller sees the picker only through its IPacketLink base.
    device.bleUIController = engine::Ref<IPacketLink>(static_cast<IPacketLink*>(&picker));
    auto& controller = screen.AddComponent<QuarnController>();
    controller.deviceController = engine::Ref<QuarnDeviceController>(device);
    return controller;
}

// True when the link can take a write and none of the five board entries is set. Testing the link
// alone could end the wait with a packet still on the board.
bool Drained(const QuarnDeviceController& device, const BLEController& link)
{
    const PacketBoard& board = device.Board();
    return link.Writable() && !board.Pose && !board.Speed && !board.Sound && !board.FactoryInit && !board.Calibration;
}

} // namespace

void PlayOnRobot(CommandContext& context, const MotionInfo& motion, const RobotPlayOptions& options)
{
    const auto timeline = motion.FindTimeline(0);
    if (!timeline || timeline->SceneCount() == 0)
        throw UsageError("timeline 0 has no scenes to play");
    BleSession session(options.ble);
    // Failure is set up front so that the early return below reports it; only the last line can
    // change it.
    context.exitCode = kResultFailed;
    if (!session.Start(context) || !session.Connect(options.address, 5, context))
        return session.Disconnect();
    engine::World& world = session.World();
    QuarnController& controller = BuildCommandPath(world);
    session.RunFor(0.05); // the controller starts and queues its speed

    MotionPlayer player(timeline);
    const double start = world.GetTime().GameTime();
    MotionPlayLines lines(
        player, context.out, [&] { return world.GetTime().GameTime() - start; }, options.cycles);
    const auto apply = [&](const std::shared_ptr<IControlInfo>& info) { controller.SetControlInfo(info); };
    auto updated = player.OnMotionUpdated().Subscribe(apply);
    auto repeated = player.OnRepeated().Subscribe(apply);
    // The opening scene is applied by hand, since the subscriptions only carry what the player
    // reports once it is stepped.
    controller.SetControlInfo(player.GetInitialControlInfo());
    lines.Start();
    // The player steps once a frame, before the physics steps that send what it applied.
    auto step = world.UIDispatchPhase().Subscribe([&] { player.UpdateMotion(world.GetTime().DeltaTime()); });

    // The flag is global, so an earlier Ctrl-C would otherwise end this run at once.
    interrupted = false;
    const auto previous = std::signal(SIGINT, OnInterrupt);
    session.RunUntil([&] { return lines.Done() || interrupted; }, 86400);
    // Stepping must end before the drain, or the player could keep applying new scenes while the
    // board is meant to empty.
    step.Reset();
    const auto& device = *controller.deviceController;
    session.RunUntil([&] { return interrupted || Drained(device, session.Link()); }, 2);
    session.Disconnect();
    // Restored after the disconnect, so a Ctrl-C during it still only sets the flag.
    std::signal(SIGINT, previous);
    context.exitCode = interrupted ? kResultFailed : kOk;
}

} // namespace kelo::cli

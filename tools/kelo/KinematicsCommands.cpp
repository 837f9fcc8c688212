// kelo fk / kelo ik: the arm kinematics of the robot controllers.
#include "tools/kelo/CommandRegistry.h"
#include "tools/kelo/NumberArguments.h"

#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Tesk/Scripts/QuarnController.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace kelo::cli {
namespace {

// Three decimals; a value that rounds to zero prints without a sign.
std::string Fixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    const std::string result = text;
    return result == "-0.000" ? "0.000" : result;
}

std::string Triple(double a, double b, double c)
{
    return Fixed(a) + " " + Fixed(b) + " " + Fixed(c);
}

void AddForward(CLI::App& app, CommandContext& context)
{
    auto angles = std::make_shared<std::vector<float>>();
    CLI::App* command = app.add_subcommand("fk", "Forward kinematics: tip x y z (mm) of axes 0..2 (degrees)");
    command->add_option("angles", *angles, "A0 A1 A2 in degrees; put -- before negative ones")
        ->expected(3)
        ->required()
        ->check(FiniteNumber<float>());
    command->callback([&context, angles] {
        const engine::Vec3 tip = ArmKinematics::Forward(ArmKinematics::kLinks, *angles);
        context.out << Triple(tip.x, tip.y, tip.z) << '\n';
    });
}

// Solves on a fresh, started controller of the chosen kind; axes 0..2, or none out of reach.
std::optional<std::vector<float>> Solve(const std::string& kind, const std::vector<double>& target)
{
    engine::World world;
    engine::FrameRunner runner(world);
    auto& robot = world.CreateObject("Robot");
    ArmRobotController* controller = nullptr;
    if (kind == "kinematic") {
        auto& pose = robot.AddComponent<QuarnPoseController>();
        pose.deviceController = &robot.AddComponent<QuarnDeviceController>();
        controller = &pose;
    } else {
        controller = &robot.AddComponent<QuarnController>();
    }
    runner.Step(0);
    std::optional<std::vector<float>> axes;
    if (controller->SetEndeffectorPosition(target[0], target[1], target[2]))
        axes = QuarnControlInfo::From(controller->ControlInfo())->Pose;
    world.Shutdown();
    return axes;
}

void AddInverse(CLI::App& app, CommandContext& context)
{
    auto target = std::make_shared<std::vector<double>>();
    auto kind = std::make_shared<std::string>("physics");
    CLI::App* command = app.add_subcommand("ik", "Inverse kinematics: axes 0..2 (degrees) for a tip at x y z (mm)");
    command->add_option("position", *target, "X Y Z in millimetres; put -- before negative ones")
        ->expected(3)
        ->required()
        ->check(FiniteNumber<double>());
    command
        ->add_option("--controller", *kind,
            "Whose axis table clamps the result: physics (QuarnController) or kinematic (QuarnPoseController)")
        ->check(CLI::IsMember({"physics", "kinematic"}))
        ->capture_default_str();
    command->callback([&context, target, kind] {
        const auto axes = Solve(*kind, *target);
        if (!axes) {
            context.err << "out of reach\n";
            context.exitCode = kResultFailed;
            return;
        }
        context.out << Triple((*axes)[0], (*axes)[1], (*axes)[2]) << '\n';
    });
}

void AddKinematicsCommands(CLI::App& app, CommandContext& context)
{
    AddForward(app, context);
    AddInverse(app, context);
}

const Registrar registrar(&AddKinematicsCommands);

} // namespace
} // namespace kelo::cli

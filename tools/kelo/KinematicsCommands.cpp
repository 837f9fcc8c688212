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
    // snprintf stops at the buffer's size, so a very long value is cut short and not written past
    // the end.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    const std::string result = text;
    // For example, -0.0004 is formatted as "-0.000" and returned as "0.000", while -0.0006 stays
    // "-0.001".
    return result == "-0.000" ? "0.000" : result;
}

std::string Triple(double a, double b, double c)
{
    return Fixed(a) + " " + Fixed(b) + " " + Fixed(c);
}

void AddForward(CLI::App& app, CommandContext& context)
{
    // Shared with the callback, which runs after this function has returned; a plain local would
    // be gone by then.
    auto angles = std::make_shared<std::vector<float>>();
    CLI::App* command = app.add_subcommand(
        "fk", "Forward kinematics: where the arm's tip is (x y z, mm) with axes 1 to 3 at these angles (degrees)");
    command->add_option("angles", *angles, "axes 1, 2 and 3 in degrees; put -- before negative ones")
        ->expected(3)
        ->required()
        ->check(FiniteNumber<float>());
    command->callback([&context, angles] {
        const engine::Vec3 tip = ArmKinematics::Forward(ArmKinematics::kLinks, *angles);
        context.out << Triple(tip.x, tip.y, tip.z) << '\n';
    });
}

struct Solution {
    std::vector<float> axes; // axes 1 to 3 as the controller commands them
    bool clamped = false; // the axis table changed a solved angle
};

// Solves on a fresh, started controller of the chosen kind; none when out of reach.
std::optional<Solution> Solve(const std::string& kind, const std::vector<double>& target)
{
    // A world of its own for each call, so no earlier target or pose can influence the result.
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
    // A step of zero time starts the components without moving time on; the controller is asked
    // for a position only after it.
    runner.Step(0);
    std::optional<Solution> solution;
    // A false return leaves solution empty, which AddInverse reports as out of reach.
    if (controller->SetEndeffectorPosition(target[0], target[1], target[2])) {
        const auto pose = QuarnControlInfo::From(controller->ControlInfo())->Pose;
        // Solved a second time straight from the links, to have the angles before any limit to
        // compare with the commanded ones.
        const auto solved = ArmKinematics::Inverse(ArmKinematics::kLinks, target[0], target[1], target[2]);
        solution = Solution {{pose.begin(), pose.begin() + 3}, false};
        // The comparison is exact, and one differing axis is enough: a solved 95 that was
        // commanded as 90 sets the flag, and later axes cannot clear it.
        for (int i = 0; i < 3; ++i)
            solution->clamped = solution->clamped || (*solved)[i] != solution->axes[i];
    }
    // The solution holds copies of the angles, so it outlives the world.
    world.Shutdown();
    return solution;
}

void AddInverse(CLI::App& app, CommandContext& context)
{
    auto target = std::make_shared<std::vector<double>>();
    // Stays "physics" unless --controller is given. IsMember lets only the two names through, so
    // the else branch of Solve means physics.
    auto kind = std::make_shared<std::string>("physics");
    CLI::App* command = app.add_subcommand(
        "ik", "Inverse kinematics: the angles of axes 1 to 3 (degrees) that put the arm's tip at x y z (mm)");
    command->add_option("position", *target, "X Y Z in millimetres; put -- before negative ones")
        ->expected(3)
        ->required()
        ->check(FiniteNumber<double>());
    command
        ->add_option("--controller", *kind,
            "Whose axis limits clamp the result: physics (the 3D robot of the Control screen and the games) or "
            "kinematic (the title screen's robot)")
        ->check(CLI::IsMember({"physics", "kinematic"}))
        ->capture_default_str();
    command->footer("Exit 1 when out of reach, 3 when an axis limit clamped the solution (the tip then ends "
                    "elsewhere, printed on stderr).");
    command->callback([&context, target, kind] {
        const auto solution = Solve(*kind, *target);
        if (!solution) {
            context.err << "out of reach\n";
            context.exitCode = kResultFailed;
            return;
        }
        const auto& axes = solution->axes;
        // The clamped angles still go to stdout, so a script has to look at the exit code to tell
        // them from an exact solution.
        context.out << Triple(axes[0], axes[1], axes[2]) << '\n';
        if (solution->clamped) {
            // Run forward from the clamped axes, this gives the point really reached, not the one
            // asked for.
            const engine::Vec3 tip = ArmKinematics::Forward(ArmKinematics::kLinks, axes);
            context.err << "clamped: the tip ends at " << Triple(tip.x, tip.y, tip.z) << '\n';
            context.exitCode = kClamped;
        }
    });
}

void AddKinematicsCommands(CLI::App& app, CommandContext& context)
{
    AddForward(app, context);
    AddInverse(app, context);
}

// Nothing in this file calls AddKinematicsCommands; constructing this object is what hands it
// over.
const Registrar registrar(&AddKinematicsCommands);

} // namespace
} // namespace kelo::cli

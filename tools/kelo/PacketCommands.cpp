// kelo packet ...: the 14-byte packets exactly as the device controller builds them.
#include "tools/kelo/CommandRegistry.h"

#include "Quarn/Scripts/PacketHex.h"
#include "Quarn/Scripts/QuarnDeviceController.h"

#include <functional>
#include <memory>

namespace kelo::cli {
namespace {

using Packet = QuarnDeviceController::Packet;

// Any integer module; the packet carries its low 8 bits.
struct ModuleOption {
    long long module = 1;
    int LowByte() const { return static_cast<uint8_t>(module); }
};

CLI::App* AddPacket(CLI::App& group, CommandContext& context, const std::string& name, const std::string& help,
    std::function<Packet()> build)
{
    CLI::App* command = group.add_subcommand(name, help);
    command->callback([&context, build] { context.out << PacketHex::Format(build()) << '\n'; });
    return command;
}

void AddPose(CLI::App& group, CommandContext& context)
{
    auto module = std::make_shared<ModuleOption>();
    auto angles = std::make_shared<std::vector<float>>();
    CLI::App* command = AddPacket(group, context, "pose", "Pose packet of six angles (degrees, not clamped)", [=] {
        auto whole = [&](std::size_t i) { return QuarnDeviceController::WholeDegrees((*angles)[i]); };
        return QuarnDeviceController::GetModuleControlPacket(
            module->LowByte(), whole(0), whole(1), whole(2), whole(3), whole(4), whole(5));
    });
    command->add_option("--module", module->module, "Module number (low 8 bits are sent)")->capture_default_str();
    command->add_option("angles", *angles, "A1 A2 A3 A4 A5 A6 in degrees; put -- before negative ones")
        ->expected(6)
        ->required();
    command->footer("Example: kelo packet pose -- 90 90 -5 90 90 90");
}

void AddSetting(CLI::App& group, CommandContext& context, const std::string& name, const std::string& help,
    const std::string& valueName, Packet (*build)(int, int))
{
    auto module = std::make_shared<ModuleOption>();
    auto value = std::make_shared<long long>(0);
    CLI::App* command
        = AddPacket(group, context, name, help, [=] { return build(module->LowByte(), static_cast<uint8_t>(*value)); });
    command->add_option("--module", module->module, "Module number (low 8 bits are sent)")->capture_default_str();
    command->add_option(valueName, *value, valueName + " as sent (low 8 bits)")->required();
}

void AddPacketCommands(CLI::App& app, CommandContext& context)
{
    CLI::App* group = app.add_subcommand("packet", "Print a command packet as hex bytes");
    group->require_subcommand(1);
    AddPose(*group, context);
    AddSetting(*group, context, "speed", "Speed packet", "LEVEL", &QuarnDeviceController::GetSpeedSettingPacket);
    AddSetting(*group, context, "sound", "Sound packet (the value after the caller's minus one)", "VALUE",
        &QuarnDeviceController::GetSoundSettingPacket);
    AddPacket(*group, context, "factory-reset", "Factory-reset packet", &QuarnDeviceController::GetFactoryInit);
    auto index = std::make_shared<int>(0);
    AddPacket(*group, context, "calibration", "Calibration packet flagging one axis",
        [index] {
            uint8_t flags[6] = {};
            flags[*index] = 1;
            return QuarnDeviceController::GetCalibration(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
        })
        ->add_option("INDEX", *index, "Axis index 0..5")
        ->required()
        ->check(CLI::Range(0, 5));
}

const Registrar registrar(&AddPacketCommands);

} // namespace
} // namespace kelo::cli

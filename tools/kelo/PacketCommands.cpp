// kelo packet ...: the 14-byte packets exactly as the device controller builds them.
#include "tools/kelo/CommandRegistry.h"
#include "tools/kelo/NumberArguments.h"

#include "Quarn/Scripts/PacketHex.h"
#include "Quarn/Scripts/QuarnDeviceController.h"

#include <functional>
#include <memory>

namespace kelo::cli {
namespace {

using Packet = QuarnDeviceController::Packet;

// Any integer module; the packet carries its low 8 bits.
void AddModuleOption(CLI::App& command, std::string& module)
{
    // The captured default is the text module holds at this moment, so the caller must set it
    // before calling.
    command.add_option("--module", module, "Module number (low 8 bits are sent)")
        ->type_name("INT")
        ->check(kInteger)
        ->capture_default_str();
}

CLI::App* AddPacket(CLI::App& group, CommandContext& context, const std::string& name, const std::string& help,
    std::function<Packet()> build)
{
    CLI::App* command = group.add_subcommand(name, help);
    // The callback runs during parsing, after this function has returned, so it keeps its own copy
    // of build. The context is held by reference and must outlive the parse.
    command->callback([&context, build] { context.out << PacketHex::Format(build()) << '\n'; });
    return command;
}

void AddPose(CLI::App& group, CommandContext& context)
{
    // CLI11 writes into these objects later, through references. The build lambda copies the
    // shared pointers, which keeps the storage alive with the command and lets it read the parsed
    // values instead of the initial ones.
    auto module = std::make_shared<std::string>("1");
    auto angles = std::make_shared<std::vector<float>>();
    CLI::App* command = AddPacket(group, context, "pose", "Pose packet of six angles (degrees, not clamped)",
        [=] { return QuarnDeviceController::PosePacket(LowByte(*module), *angles); });
    AddModuleOption(*command, *module);
    command->add_option("angles", *angles, "A1 A2 A3 A4 A5 A6 in degrees; put -- before negative ones")
        ->expected(6)
        ->required()
        ->check(FiniteNumber<float>());
    command->footer("Example: kelo packet pose -- 90 90 -5 90 90 90");
}

void AddSetting(CLI::App& group, CommandContext& context, const std::string& name, const std::string& help,
    const std::string& valueName, Packet (*build)(int, int))
{
    auto module = std::make_shared<std::string>("1");
    auto value = std::make_shared<std::string>();
    // Both numbers stay text until here, so their length is not bound by int. LowByte then reduces
    // them to 0..255: "300" becomes 44 and "-1" becomes 255.
    CLI::App* command = AddPacket(group, context, name, help, [=] { return build(LowByte(*module), LowByte(*value)); });
    AddModuleOption(*command, *module);
    command->add_option(valueName, *value, valueName + " as sent (low 8 bits)")
        ->type_name("INT")
        ->required()
        ->check(kInteger);
}

void AddPacketCommands(CLI::App& app, CommandContext& context)
{
    CLI::App* group = app.add_subcommand("packet", "Print a command packet as hex bytes");
    group->require_subcommand(1);
    AddPose(*group, context);
    AddSetting(*group, context, "speed", "Speed packet", "LEVEL", &QuarnDeviceController::GetSpeedSettingPacket);
    // The value goes to the packet builder without a minus one being applied here, so the user
    // types the already lowered number.
    AddSetting(*group, context, "sound", "Sound packet (the value after the caller's minus one)", "VALUE",
        &QuarnDeviceController::GetSoundSettingPacket);
    AddPacket(*group, context, "factory-reset", "Factory-reset packet", &QuarnDeviceController::GetFactoryInit);
    auto axis = std::make_shared<int>(1);
    // The user's axes 1..6 become indexes 0..5, so axis 6 is passed on as 5. The initial 1 is
    // never sent by default, because the argument is required.
    AddPacket(*group, context, "calibration", "Calibration packet flagging one axis",
        [axis] { return QuarnDeviceController::CalibrationPacket(*axis - 1); })
        ->add_option("AXIS", *axis, "Axis 1..6, as the app numbers them (earlier builds of kelo took 0..5)")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                // This check comes before the range check so that "0" gets its own explanation;
                // other values outside 1..6 get the range message.
                return text == "0" ? std::string("axes are numbered 1 to 6 now, as in the app: 0 is no axis") : "";
            },
            ""))
        ->check(CLI::Range(1, 6));
}

// Initializing this object hands the function over, so main needs no mention of the packet group.
const Registrar registrar(&AddPacketCommands);

} // namespace
} // namespace kelo::cli

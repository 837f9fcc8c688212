// kelo decode HEX...: a packet read the way the robot reads it.
#include "tools/kelo/CommandRegistry.h"

#include "Quarn/Scripts/PacketHex.h"
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <memory>

namespace kelo::cli {
namespace {

void AddDecodeCommand(CLI::App& app, CommandContext& context)
{
    auto parts = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("decode", "Decode a 14-byte packet given as hex");
    command->add_option("HEX", *parts, "The bytes, in one or several arguments, spaces optional, either case")
        ->required();
    command->footer("Example: kelo decode 42 01 06 40 06 40 06 40 06 40 06 40 06 40");
    command->callback([&context, parts] {
        const PacketHex::Parsed hex = PacketHex::Parse(*parts);
        if (!hex.error.empty())
            throw UsageError(hex.error);
        const DecodedPacket packet = QuarnPacketDecoder::Decode(hex.bytes);
        if (!packet.IsValid())
            throw UsageError(packet.Error);
        context.out << packet.Describe() << '\n';
    });
}

const Registrar registrar(&AddDecodeCommand);

} // namespace
} // namespace kelo::cli

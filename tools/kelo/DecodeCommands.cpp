// kelo decode HEX...: a packet read the way the robot reads it.
#include "tools/kelo/CommandRegistry.h"

#include "Quarn/Scripts/PacketHex.h"
#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <memory>
#include <string>
#include <vector>

namespace kelo::cli {
namespace {

// The description of one packet, or why it is none.
std::string Describe(const std::vector<std::string>& parts, bool& valid)
{
    const PacketHex::Parsed hex = PacketHex::Parse(parts);
    if (!hex.error.empty()) {
        valid = false;
        return hex.error;
    }
    const DecodedPacket packet = QuarnPacketDecoder::Decode(hex.bytes);
    valid = packet.IsValid();
    return valid ? packet.Describe() : packet.Error;
}

// One packet a line; blank lines are skipped, a bad one is reported with its number and the
// rest are still decoded.
void DecodeLines(CommandContext& context)
{
    bool allValid = true;
    int number = 0;
    for (std::string line; std::getline(context.in, line);) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        bool valid = false;
        const std::string text = Describe({line}, valid);
        if (valid)
            context.out << text << '\n';
        else
            context.err << "kelo: line " << number << ": " << text << '\n';
        allValid = allValid && valid;
    }
    if (!allValid)
        context.exitCode = kBadArguments;
}

void AddDecodeCommand(CLI::App& app, CommandContext& context)
{
    auto parts = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("decode", "Decode a 14-byte packet given as hex");
    command
        ->add_option("HEX", *parts,
            "The bytes, in one or several arguments, spaces optional, either case; - reads one packet a line from "
            "standard input")
        ->required();
    command->footer("Example: kelo decode 42 01 06 40 06 40 06 40 06 40 06 40 06 40");
    command->callback([&context, parts] {
        if (*parts == std::vector<std::string> {"-"})
            return DecodeLines(context);
        bool valid = false;
        const std::string text = Describe(*parts, valid);
        if (!valid)
            throw UsageError(text);
        context.out << text << '\n';
    });
}

const Registrar registrar(&AddDecodeCommand);

} // namespace
} // namespace kelo::cli

// kelo decode HEX...: a packet read the way the robot reads it.
#include "tools/kelo/CommandRegistry.h"

#include "Quarn/Scripts/QuarnPacketDecoder.h"

#include <cctype>
#include <memory>

namespace kelo::cli {
namespace {

int HexDigit(char c)
{
    if (!std::isxdigit(static_cast<unsigned char>(c)))
        throw UsageError(std::string("not a hex digit: '") + c + "'");
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                       : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

// The arguments joined, spaces dropped, two digits a byte.
std::vector<uint8_t> ParseHex(const std::vector<std::string>& parts)
{
    std::string digits;
    for (const auto& part : parts) {
        for (const char c : part) {
            if (!std::isspace(static_cast<unsigned char>(c)))
                digits += c;
        }
    }
    if (digits.size() % 2 != 0)
        throw UsageError("odd number of hex digits: " + std::to_string(digits.size()));
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(HexDigit(digits[i]) << 4 | HexDigit(digits[i + 1])));
    return bytes;
}

void AddDecodeCommand(CLI::App& app, CommandContext& context)
{
    auto parts = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand("decode", "Decode a 14-byte packet given as hex");
    command->add_option("HEX", *parts, "The bytes, in one or several arguments, spaces optional, either case")
        ->required();
    command->footer("Example: kelo decode 42 01 06 40 06 40 06 40 06 40 06 40 06 40");
    command->callback([&context, parts] {
        const DecodedPacket packet = QuarnPacketDecoder::Decode(ParseHex(*parts));
        if (!packet.IsValid())
            throw UsageError(packet.Error);
        context.out << packet.Describe() << '\n';
    });
}

const Registrar registrar(&AddDecodeCommand);

} // namespace
} // namespace kelo::cli

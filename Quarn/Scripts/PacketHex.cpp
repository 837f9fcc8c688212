/*
 * Converts packets between bytes and hex text in both directions. Parse first gathers the digits
 * of all parts into one string and only then pairs them, so a byte may be split by white space or
 * across two parts. It returns problems as text in the result instead of throwing.
 */
#include "Quarn/Scripts/PacketHex.h"

#include <cctype>
#include <cstdio>

namespace kelo {
namespace {
int DigitValue(char c)
{
    // The character functions are undefined for negative values, which a plain char above 0x7F can
    // have.
    const auto digit = static_cast<unsigned char>(c);
    return std::isdigit(digit) ? c - '0' : std::toupper(digit) - 'A' + 10;
}
} // namespace

std::string PacketHex::Format(std::span<const uint8_t> bytes)
{
    std::string text;
    for (const uint8_t byte : bytes) {
        // Room for the longest piece: a space, two digits and the terminating NUL.
        char pair[4];
        std::snprintf(pair, sizeof pair, text.empty() ? "%02X" : " %02X", byte);
        text += pair;
    }
    return text;
}

PacketHex::Parsed PacketHex::Parse(const std::vector<std::string>& parts)
{
    std::string digits;
    for (const auto& part : parts) {
        for (const char c : part) {
            const auto value = static_cast<unsigned char>(c);
            if (std::isspace(value))
                continue;
            if (!std::isxdigit(value))
                return {{}, std::string("not a hex digit: '") + c + "'"};
            digits += c;
        }
    }
    if (digits.size() % 2 != 0)
        return {{}, "odd number of hex digits: " + std::to_string(digits.size())};
    Parsed parsed;
    // The even count checked above keeps digits[i + 1] in range. '4' and '2' give 4 << 4 | 2 =
    // 0x42; no digits at all give an empty packet without an error.
    for (std::size_t i = 0; i < digits.size(); i += 2)
        parsed.bytes.push_back(static_cast<uint8_t>(DigitValue(digits[i]) << 4 | DigitValue(digits[i + 1])));
    return parsed;
}

} // namespace kelo

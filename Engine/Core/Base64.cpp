/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time. Encode
 * and Decode both gather a group into the low 24 bits of an integer and shift the pieces out from
 * the top. The decoding table is derived from the encoding alphabet at compile time, so the two
 * directions cannot disagree. Decode returns nothing at the first flaw it meets, never a partial
 * result.
 */
#include "Engine/Core/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xFF;

// Has an entry for each of the 256 byte values, so Decode can index it with any input byte without
// a range check.
constexpr std::array<std::uint8_t, 256> ValueTable()
{
    std::array<std::uint8_t, 256> table {};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kValues = ValueTable();

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group
            = (std::uint32_t {bytes[i]} << 16) | (std::uint32_t {bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text += kAlphabet[(group >> shift) & 0x3F];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        // One byte left fills two characters and two bytes fill three; the absent bytes count as
        // zero bits.
        const std::uint32_t group
            = (std::uint32_t {bytes[i]} << 16) | (left == 2 ? std::uint32_t {bytes[i + 1]} << 8 : 0);
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += left == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    // A non-empty text has at least four characters here, so looking at the last two is in range.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(DecodedSizeAtMost(text.size()));
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t d = 0; d < 4; ++d) {
            std::uint8_t value = 0;
            if (d < digits) {
                // Only the padding counted above skips this lookup, so an '=' anywhere else is
                // refused as a character outside the alphabet.
                value = kValues[static_cast<unsigned char>(text[i + d])];
                if (value == kNotInAlphabet)
                    return std::nullopt;
            }
            // Padding shifts in zeros so that the digits keep their places: "TQ==" gives 0x4D0000,
            // whose top byte is the single result, while "TR==" gives 0x4D1000 and is refused
            // below.
            group = (group << 6) | value;
        }
        // The unused low bits of a padded group must be zero: one spelling per byte string.
        if ((digits == 2 && (group & 0xFFFF) != 0) || (digits == 3 && (group & 0xFF) != 0))
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (digits >= 3)
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (digits == 4)
            bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

} // namespace engine

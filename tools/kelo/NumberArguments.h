#pragma once

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace kelo::cli {

// An angle or a length: "nan", "inf" and values beyond the type's range are bad arguments,
// not numbers to compute with.
template <typename Number> CLI::Validator FiniteNumber()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            Number value {};
            if (CLI::detail::lexical_cast(text, value) && std::isfinite(value))
                return "";
            return "not a finite number: " + text;
        },
        "");
}

// A decimal integer of any length, with an optional sign.
inline const CLI::Validator kInteger(
    [](std::string& text) -> std::string {
        const std::size_t first = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        bool digits = text.size() > first;
        for (std::size_t i = first; i < text.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
        return digits ? "" : "not an integer: " + text;
    },
    "");

// The low 8 bits of a decimal integer that passed kInteger, negative ones in two's complement,
// without limiting the integer to a machine word.
inline uint8_t LowByte(const std::string& integer)
{
    unsigned remainder = 0;
    for (const char c : integer) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            remainder = (remainder * 10 + static_cast<unsigned>(c - '0')) % 256;
    }
    return static_cast<uint8_t>(integer[0] == '-' ? (256 - remainder) % 256 : remainder);
}

} // namespace kelo::cli

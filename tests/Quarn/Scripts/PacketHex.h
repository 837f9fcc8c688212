/*
 * Turns packet bytes into upper-case hex text, so that a failed comparison shows both packets in
 * readable form.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kelo::testing {

// "42 01 06 40" for readable packet assertions.
inline std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (const auto byte : bytes) {
        // Two digits and the closing NUL need three of these chars.
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(pair);
    }
    return text;
}

inline std::string Hex(const std::optional<std::vector<uint8_t>>& bytes)
{
    // An absent packet reads differently from an empty one, which gives "".
    return bytes ? Hex(*bytes) : "(none)";
}

} // namespace kelo::testing

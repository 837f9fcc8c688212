#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The standard alphabet with padding (RFC 4648), for bytes carried inside text.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None unless the text is exactly one padded encoding: no spaces, no line breaks, no other
    // characters, and no bits left over in the last group.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    // The bytes a valid encoding of this length decodes to, at most (before its padding).
    static std::size_t DecodedSizeAtMost(std::size_t textLength) { return textLength / 4 * 3; }
};

} // namespace engine

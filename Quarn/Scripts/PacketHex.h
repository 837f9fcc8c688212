#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelo {

// Command packets as text, the way the tool prints and reads them: "42 01 06 40", two
// upper-case digits a byte, one space between.
class PacketHex {
public:
    struct Parsed {
        std::vector<uint8_t> bytes;
        // Why the text is not hex (empty when it is).
        std::string error;
    };

    static std::string Format(std::span<const uint8_t> bytes);
    // The parts joined with white space dropped, two digits a byte, either case.
    static Parsed Parse(const std::vector<std::string>& parts);
};

} // namespace kelo

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kelo {

// One command packet as the robot reads it. An invalid packet carries the reason in Error.
struct DecodedPacket {
    enum class Kind { Invalid, Pose, Speed, Sound, FactoryReset, Calibration };

    Kind kind = Kind::Invalid;
    int Module = 0;
    // Pose: whole degrees of axes 1..6.
    std::array<int, 6> Angles {};
    // Speed level or sound value.
    int Value = 0;
    // Calibration: the flag byte of axes 1..6.
    std::array<uint8_t, 6> Flags {};
    std::string Error;

    bool IsValid() const { return kind != Kind::Invalid; }
    // The word a description starts with: "pose", "speed", "sound", "factory-reset", "calibration".
    static const char* KindName(Kind kind);
    // One line: "pose module 1: 90 90 90 90 90 90", "speed module 1: 3", "calibration axis 3", ...
    // or the error of an invalid packet.
    std::string Describe() const;
};

} // namespace kelo

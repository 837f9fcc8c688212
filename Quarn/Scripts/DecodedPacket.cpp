/*
 * Turns a decoded packet into one line of text for people to read. Describe picks the form by
 * kind: pose, speed and sound name their module, while calibration goes through
 * DescribeCalibration.
 */
#include "Quarn/Scripts/DecodedPacket.h"

#include <algorithm>

namespace kelo {
namespace {

template <typename Values> std::string Joined(const Values& values)
{
    std::string text;
    // std::to_string widens a uint8_t to int, so a flag byte prints as a number and not as a
    // character.
    for (const auto value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

// Flags 0 0 1 0 0 0 give index 2 and so "calibration axis 3". With none or several set, no single
// axis can be named and the bytes are listed.
std::string DescribeCalibration(const std::array<uint8_t, 6>& flags)
{
    const auto set = std::count_if(flags.begin(), flags.end(), [](uint8_t flag) { return flag != 0; });
    if (set == 1) {
        const auto index
            = std::find_if(flags.begin(), flags.end(), [](uint8_t flag) { return flag != 0; }) - flags.begin();
        // Axes are numbered from 1, as the app's labels and kelo's arguments number them.
        return "calibration axis " + std::to_string(index + 1);
    }
    return "calibration flags " + Joined(flags);
}

} // namespace

const char* DecodedPacket::KindName(Kind kind)
{
    switch (kind) {
    case Kind::Pose:
        return "pose";
    case Kind::Speed:
        return "speed";
    case Kind::Sound:
        return "sound";
    case Kind::FactoryReset:
        return "factory-reset";
    case Kind::Calibration:
        return "calibration";
    case Kind::Invalid:
        break;
    }
    return "invalid";
}

std::string DecodedPacket::Describe() const
{
    const std::string module = " module " + std::to_string(Module) + ": ";
    switch (kind) {
    case Kind::Pose:
    case Kind::Speed:
    case Kind::Sound:
        return KindName(kind) + module + (kind == Kind::Pose ? Joined(Angles) : std::to_string(Value));
    case Kind::FactoryReset:
        return KindName(kind);
    case Kind::Calibration:
        return DescribeCalibration(Flags);
    case Kind::Invalid:
        break;
    }
    // Invalid leaves the switch to end here, so its text is the stored reason.
    return Error;
}

} // namespace kelo

#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kelo {

// Names of scene pictures: the local time to the millisecond, "yyyyMMdd_HHmmssfff.png".
class PictureFileName {
public:
    static std::string FromLocalTime(std::chrono::system_clock::time_point time) { return Stamp(time) + ".png"; }
    // The local time alone, "yyyyMMdd_HHmmssfff".
    static std::string Stamp(std::chrono::system_clock::time_point time);
    static std::string Now() { return FromLocalTime(std::chrono::system_clock::now()); }

    // Names read from files are used as paths only when they cannot leave the image folder.
    static bool IsPlain(std::string_view name);
};

} // namespace kelo

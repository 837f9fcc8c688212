#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace kelo {

// Names of scene pictures: the local time to the millisecond, "yyyyMMdd_HHmmssfff.png".
class PictureFileName {
public:
    static std::string FromLocalTime(std::chrono::system_clock::time_point time) { return Stamp(time) + ".png"; }
    // The local time alone, "yyyyMMdd_HHmmssfff".
    static std::string Stamp(std::chrono::system_clock::time_point time);
    // The current millisecond's name, or a later one: never a name this process gave before, so
    // two scenes made within one millisecond (a quick duplicate) do not share a picture file.
    static std::string Now();
    // The name of the current millisecond, or of the first later one that is not `taken`.
    static std::string Unused(const std::function<bool(const std::string&)>& taken);

    // Names read from files are used as paths only when they cannot leave the image folder.
    static bool IsPlain(std::string_view name);
};

} // namespace kelo

/*
 * Builds picture file names from the local clock and checks names that come from outside. Now and
 * Unused both step forward in whole milliseconds, the smallest step that changes a name. Now
 * compares against the last value issued in this process, while Unused relies on its caller's test
 * alone.
 */
#include "DataModel/Motions/PictureFileName.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

namespace kelo {

std::string PictureFileName::Stamp(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto seconds = time_point_cast<std::chrono::seconds>(time);
    auto millis = duration_cast<milliseconds>(time - seconds).count();
    auto whole = system_clock::to_time_t(seconds);
    // For 1500 ms before the epoch the cast gives second -1 and remainder -500, which becomes
    // second -2 and millisecond 500.
    if (millis < 0) {
        // Times before the epoch round towards zero; keep the millisecond field positive.
        millis += 1000;
        --whole;
    }
    std::tm local {};
    localtime_r(&whole, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d%03d", local.tm_year + 1900, local.tm_mon + 1,
        local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

std::string PictureFileName::Now()
{
    using namespace std::chrono;
    static std::atomic<long long> lastIssued {0};
    const long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    long long last = lastIssued.load();
    long long issued = 0;
    // A failed exchange reloads `last`, so the candidate is worked out again; with now and last
    // both 1000, 1001 is issued.
    do
        issued = now > last ? now : last + 1;
    while (!lastIssued.compare_exchange_weak(last, issued));
    return FromLocalTime(system_clock::time_point(milliseconds(issued)));
}

std::string PictureFileName::Unused(const std::function<bool(const std::string&)>& taken)
{
    auto time = std::chrono::system_clock::now();
    std::string name = FromLocalTime(time);
    // Ends only once `taken` answers false.
    while (taken(name)) {
        time += std::chrono::milliseconds(1);
        name = FromLocalTime(time);
    }
    return name;
}

bool PictureFileName::IsPlain(std::string_view name)
{
    // A control character (a newline, say) would break every line that names the file.
    const auto isSeparatorOrControl = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    };
    // Two dots are refused anywhere, so "a..b.png" fails too.
    return !name.empty() && name != "." && std::none_of(name.begin(), name.end(), isSeparatorOrControl)
        && name.find("..") == std::string_view::npos;
}

} // namespace kelo

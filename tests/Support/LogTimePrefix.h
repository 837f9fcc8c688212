#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// The time kelo.log puts before each line, "2027-01-04 10:50:59.123 " (d: a digit). Checked by
// hand rather than with <regex>, inside which GCC 12 warns in the sanitizer build.
inline constexpr std::string_view kLogTimePrefix = "dddd-dd-dd dd:dd:dd.ddd ";

inline bool HasLogTimePrefix(const std::string& line)
{
    if (line.size() < kLogTimePrefix.size())
        return false;
    for (std::size_t i = 0; i < kLogTimePrefix.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (kLogTimePrefix[i] == 'd' ? !digit : line[i] != kLogTimePrefix[i])
            return false;
    }
    return true;
}

} // namespace testing_support

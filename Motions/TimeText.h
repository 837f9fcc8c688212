#pragma once

#include <string>

namespace kelo {

// Seconds as the recording screen shows them: one decimal ("3.0").
class TimeText {
public:
    static std::string Seconds(float seconds);
};

} // namespace kelo

/*
 * Rounds to one decimal through snprintf, so 2.96 seconds reads "3.0".
 */
#include "Motions/TimeText.h"

#include <cstdio>

namespace kelo {

std::string TimeText::Seconds(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

} // namespace kelo

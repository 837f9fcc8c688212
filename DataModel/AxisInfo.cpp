/*
 * Stores one axis's limits and default as given, without checking their order, and limits
 * positions to that range.
 */
#include "DataModel/AxisInfo.h"

namespace kelo {

AxisInfo::AxisInfo(float minPosition, float maxPosition, float defaultPosition)
    : _minPosition(minPosition)
    , _maxPosition(maxPosition)
    , _defaultPosition(defaultPosition)
{
}

float AxisInfo::Clamp(float position) const
{
    // With limits -90 and 90, 120 gives 90. If the limits are swapped the maximum wins: with 10
    // and 5, 0 becomes 10 and then 5.
    float result = position < _minPosition ? _minPosition : position;
    return result > _maxPosition ? _maxPosition : result;
}

} // namespace kelo

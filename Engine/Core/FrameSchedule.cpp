#include "Engine/Core/FrameSchedule.h"

#include "Engine/Core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Absorbs the rounding of summed frame times, so that a frame at a requested time answers it.
constexpr double kTimeTolerance = 1e-9;
} // namespace

void FrameSchedule::RequestFrameAt(double time)
{
    // Asked again every frame while waiting, a time is kept once.
    if (std::find(_times.begin(), _times.end(), time) == _times.end())
        _times.push_back(time);
}

bool FrameSchedule::FrameWanted() const
{
    if (_requested)
        return true;
    const double now = Now();
    return std::any_of(_times.begin(), _times.end(), [now](double time) { return time <= now + kTimeTolerance; });
}

std::optional<double> FrameSchedule::NextRequestedTime() const
{
    if (_times.empty())
        return std::nullopt;
    return *std::min_element(_times.begin(), _times.end());
}

double FrameSchedule::Now() const
{
    const double since = _realClock ? std::max(0.0, _realClock() - _realAtFrameStart) : 0.0;
    return _time.UnscaledTime() + since;
}

Connection FrameSchedule::Listen(IPumpedConnection& connection)
{
    _connections->push_back(&connection);
    return Connection([list = std::weak_ptr(_connections), added = &connection] {
        if (auto connections = list.lock())
            std::erase(*connections, added);
    });
}

void FrameSchedule::FrameBegan()
{
    if (_realClock)
        _realAtFrameStart = _realClock();
    _requested = false;
    const double now = _time.UnscaledTime();
    std::erase_if(_times, [now](double time) { return time <= now + kTimeTolerance; });
}

} // namespace engine

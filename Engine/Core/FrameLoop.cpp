#include "Engine/Core/FrameLoop.h"

#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/IFrameLoopHost.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The first frame has no predecessor to measure.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

// The lower of two caps, where 0 is none.
double LowerCap(double a, double b)
{
    if (a <= 0)
        return b;
    if (b <= 0)
        return a;
    return std::min(a, b);
}

} // namespace

FrameLoop::FrameLoop(World& world, FrameRunner& runner, IFrameLoopHost& host, FramePacing pacing)
    : _world(world)
    , _runner(runner)
    , _host(host)
    , _pacing(pacing)
{
    _world.Frames().SetRealClock([&host] { return host.Now(); });
}

FrameLoop::~FrameLoop()
{
    _world.Frames().SetRealClock(nullptr);
}

double FrameLoop::Interval(bool hidden)
{
    const double cap = hidden ? _pacing.hiddenFps
                              : (_host.Focused() ? _pacing.maxFps : LowerCap(_pacing.maxFps, _pacing.unfocusedFps));
    return cap > 0 ? 1.0 / cap : 0.0;
}

bool FrameLoop::Turn()
{
    const double now = _host.Now();
    const bool hidden = _host.Hidden();
    const bool wanted = !_lastFrame || _eventsWaiting || _runner.FrameWanted();
    const double allowedAt = _lastFrame ? *_lastFrame + Interval(hidden) : now;
    if (wanted && now >= allowedAt) {
        RunFrame(now, hidden);
        return true;
    }
    double until = now + kLongestSleep;
    if (wanted)
        until = std::min(until, allowedAt);
    if (const std::optional<double> due = _runner.NextDue())
        until = std::min(until, now + (*due - _world.Frames().Now()));
    const double seconds = std::max(0.0, until - now);
    // With a frame coming anyway, input need not end the wait: it waits for that frame.
    if (wanted) {
        _host.Sleep(seconds);
    } else {
        _rested = true;
        _eventsWaiting = _host.WaitForEvents(seconds);
    }
    _runner.PumpConnections();
    return false;
}

void FrameLoop::RunFrame(double now, bool hidden)
{
    double seconds = _lastFrame ? now - *_lastFrame : kFirstFrameSeconds;
    if (std::exchange(_rested, false)) {
        // Only the end of the time since the last frame counts as moving.
        const double moving = std::min(seconds, kFirstFrameSeconds);
        _runner.Rest(seconds - moving);
        seconds = moving;
    }
    _lastFrame = now;
    _eventsWaiting = false;
    ++_framesRun;
    if (!hidden)
        ++_framesDrawn;
    _runner.Step(seconds, !hidden);
}

} // namespace engine

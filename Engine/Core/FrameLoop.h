#pragma once

#include "Engine/Core/FramePacing.h"

#include <optional>

namespace engine {

class FrameRunner;
class IFrameLoopHost;
class World;

// Runs frames on demand: a frame only when something may have changed (input or a window
// event, a connection's report, a frame request, a requested time, a routine's wait ending),
// never more often than the pacing allows. In between it sleeps on the host's event wait,
// never longer than kLongestSleep and never past the earliest work due, and pumps the
// world's connections at every wake-up, so a report is handled while nothing else happens.
// A frame after a rest lasts one frame's time; the rest goes to the clocks alone.
class FrameLoop {
public:
    static constexpr double kLongestSleep = 0.05;

    // Sets the world's frame clock to the host's real one, for as long as the loop lives.
    FrameLoop(World& world, FrameRunner& runner, IFrameLoopHost& host, FramePacing pacing);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs the next frame if one is wanted and may run now; otherwise sleeps once and pumps
    // the connections. True when it ran a frame. Each call returns within kLongestSleep.
    bool Turn();
    // Frames run and drawn so far.
    long FramesRun() const { return _framesRun; }
    long FramesDrawn() const { return _framesDrawn; }

private:
    double Interval(bool hidden);
    void RunFrame(double now, bool hidden);

    World& _world;
    FrameRunner& _runner;
    IFrameLoopHost& _host;
    FramePacing _pacing;
    std::optional<double> _lastFrame;
    bool _eventsWaiting = false;
    bool _rested = false; // nothing was wanted since the last frame
    long _framesRun = 0;
    long _framesDrawn = 0;
};

} // namespace engine

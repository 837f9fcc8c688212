#pragma once

#include <chrono>
#include <string>

namespace kelo {

// Wall-clock and process CPU time of each frame, split into the logic (events, script,
// components, physics) and the rendering (drawing, read-back, swap), plus the time from the
// process's start to its first frame on screen.
class FrameTimings {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimings(Clock::time_point started)
        : _started(started)
    {
    }

    void BeginFrame();
    void BeginRender();
    void EndRender();
    void EndFrame();
    int Frames() const { return _frames; }
    // One log line with frames per second and the split per frame (the time of frames only,
    // not of the rests between them), then the frames drawn and the time since the start.
    std::string Summary() const;

private:
    struct Mark {
        Clock::time_point wall;
        double cpu = 0;
    };
    static Mark Now();

    Clock::time_point _started;
    Mark _frameStart, _renderStart;
    double _renderWall = 0, _renderCpu = 0, _frameWall = 0, _frameCpu = 0;
    int _frames = 0;
    int _drawn = 0;
};

} // namespace kelo

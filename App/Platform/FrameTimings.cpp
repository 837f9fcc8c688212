/*
 * Adds up wall and CPU time for whole frames and for the rendering inside them, then reports
 * averages. The calls nest as BeginFrame, BeginRender, EndRender, EndFrame, each end subtracting
 * the mark its begin stored. Logic time is not measured itself: it is the frame's time minus the
 * rendering's.
 */
#include "App/Platform/FrameTimings.h"

#include "Engine/Core/Log.h"

#include <cstdio>
#include <ctime>

namespace kelo {
namespace {

double Seconds(FrameTimings::Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

FrameTimings::Mark FrameTimings::Now()
{
    timespec cpu {};
    // The whole process: the software rasteriser draws on threads of its own.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return {Clock::now(), static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
}

void FrameTimings::BeginFrame()
{
    // Overwrites the previous mark, so a begin that no EndFrame followed adds nothing to the frame
    // totals.
    _frameStart = Now();
}

void FrameTimings::BeginRender()
{
    _renderStart = Now();
}

void FrameTimings::EndRender()
{
    const Mark now = Now();
    _renderWall += Seconds(now.wall - _renderStart.wall);
    _renderCpu += now.cpu - _renderStart.cpu;
    if (_drawn++ == 0)
        engine::Log::Info(
            "kelo-app: first frame shown " + std::to_string(Seconds(now.wall - _started)) + " s after start");
}

void FrameTimings::EndFrame()
{
    const Mark now = Now();
    _frameWall += Seconds(now.wall - _frameStart.wall);
    _frameCpu += now.cpu - _frameStart.cpu;
    ++_frames;
}

std::string FrameTimings::Summary() const
{
    // Counting zero frames as one avoids a division by zero. With 50 frames, ms is 20, so 0.5 s of
    // rendering in total prints as 10.00 ms per frame.
    const double frames = _frames > 0 ? _frames : 1;
    const double ms = 1000 / frames;
    const double running = Seconds(Clock::now() - _started);
    char line[400];
    std::snprintf(line, sizeof line,
        "kelo-app: %d frames in %.3f s (%.1f frames/s); per frame: logic %.2f ms (CPU %.2f ms), "
        "rendering %.2f ms (CPU %.2f ms); %d drawn in %.1f s of running",
        _frames, _frameWall, _frameWall > 0 ? _frames / _frameWall : 0.0, (_frameWall - _renderWall) * ms,
        (_frameCpu - _renderCpu) * ms, _renderWall * ms, _renderCpu * ms, _drawn, running);
    return line;
}

} // namespace kelo

#pragma once

namespace engine {

// What the frame loop asks of the platform it runs on: a steady clock, a way to sleep that
// input ends early, and the window's state.
class IFrameLoopHost {
public:
    virtual ~IFrameLoopHost() = default;
    // Seconds of a steady clock.
    virtual double Now() = 0;
    // Sleeps until input or a window event arrives or `seconds` pass; true when events wait.
    virtual bool WaitForEvents(double seconds) = 0;
    // Sleeps `seconds` whatever arrives (a frame is due then anyway).
    virtual void Sleep(double seconds) = 0;
    // Minimised or hidden: nothing is drawn.
    virtual bool Hidden() = 0;
    virtual bool Focused() = 0;
};

} // namespace engine

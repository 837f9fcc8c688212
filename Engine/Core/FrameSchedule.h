#pragma once

#include "Engine/Core/Connection.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class IPumpedConnection;
class Time;

// What a resting frame loop needs to know before it sleeps: whether something visible may
// have changed (a frame is drawn only then), when the next frame is due at the latest, and
// the connections to pump at each wake-up. Times are on the frame clock: the world's unscaled
// time, which between frames goes on with the real time since the frame began.
class FrameSchedule {
public:
    explicit FrameSchedule(const Time& time)
        : _time(time)
    {
    }
    FrameSchedule(const FrameSchedule&) = delete;
    FrameSchedule& operator=(const FrameSchedule&) = delete;

    // Something visible changed or goes on moving: the next frame is drawn (as soon as the
    // frame pacing allows). Called each frame by what animates.
    void RequestFrame() { _requested = true; }
    // A frame at `time` on the frame clock (a caret's next blink, a countdown's next second).
    void RequestFrameAt(double time);
    // Whether the next frame is wanted now: requested, or a requested time has come.
    bool FrameWanted() const;
    // The earliest requested time still ahead of Now, if any.
    std::optional<double> NextRequestedTime() const;

    // The frame clock now. Without a real clock (headless runs, fixed frame times) it stands
    // still between frames.
    double Now() const;
    // Seconds of a steady real clock; the loop that sleeps between frames sets one.
    void SetRealClock(std::function<double()> seconds) { _realClock = std::move(seconds); }

    // Pumped with the Bluetooth subsystem, in the order they were added, until the returned
    // connection ends.
    [[nodiscard]] Connection Listen(IPumpedConnection& connection);
    const std::vector<IPumpedConnection*>& Connections() const { return *_connections; }

    // Called by the frame runner as a frame begins: takes the requests the frame answers.
    void FrameBegan();

private:
    const Time& _time;
    std::function<double()> _realClock;
    double _realAtFrameStart = 0;
    bool _requested = false;
    std::vector<double> _times;
    std::shared_ptr<std::vector<IPumpedConnection*>> _connections = std::make_shared<std::vector<IPumpedConnection*>>();
};

} // namespace engine

#pragma once

#include <optional>

namespace engine {

// A connection the app listens on (the system bus, a socket, the simulated robots): pumped on
// the frame thread at the start of every frame and at every wake-up of a resting frame loop,
// so that what arrives is handled without waiting for input.
class IPumpedConnection {
public:
    virtual ~IPumpedConnection() = default;
    // Handles what has arrived, without blocking; true when something was delivered, so that
    // a frame follows.
    virtual bool Pump() = 0;
    // When it next has work of its own on the frame clock (FrameSchedule::Now), if ever: the
    // resting loop wakes for it.
    virtual std::optional<double> NextDue() const { return std::nullopt; }
};

} // namespace engine

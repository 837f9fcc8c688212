#pragma once

#include "Engine/Core/Component.h"

#include <functional>

namespace engine {

// A component holding work that the end of its screen or of the app would lose, and so having
// a say in both: a leave somebody asked for (a button, the window's close) may wait for their
// answer; a quit nobody can answer (a script's end, a signal) goes ahead once each guard has
// kept what it could.
class LeaveGuard : public Component {
public:
    // Runs `leave` now when no live guard of the world holds it up. A guard that does may run
    // the leave later, once the user has agreed; the other guards are then asked again.
    static void Leave(World& world, std::function<void()> leave);
    // Before a quit nobody can answer: every live guard keeps what it can. False when some work
    // is lost (each guard logs what).
    static bool LeaveUnasked(World& world);

protected:
    // True to let the leave go ahead now; false to hold it up, keeping `goAhead` to call if the
    // user agrees to leave after all.
    virtual bool AllowsLeave(std::function<void()> goAhead) = 0;
    // Keeps what it can without asking anybody; false when something is lost.
    virtual bool KeepsWorkUnasked() = 0;
};

} // namespace engine

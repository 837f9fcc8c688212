/*
 * Asks a world's live guards in turn, either stopping at the first that objects or letting each
 * one save.
 */
#include "Engine/Core/LeaveGuard.h"

#include "Engine/Core/World.h"

namespace engine {

void LeaveGuard::Leave(World& world, std::function<void()> leave)
{
    // The retry starts over from the first guard, so one that has agreed must answer true the next
    // time. It refers to the world, which must outlive it.
    for (LeaveGuard* guard : world.LiveComponents<LeaveGuard>())
        if (!guard->AllowsLeave([&world, leave] { Leave(world, leave); }))
            return;
    leave();
}

bool LeaveGuard::LeaveUnasked(World& world)
{
    bool kept = true;
    // The guard is called before kept is tested; the other way round, one loss would skip the
    // remaining guards.
    for (LeaveGuard* guard : world.LiveComponents<LeaveGuard>())
        kept = guard->KeepsWorkUnasked() && kept;
    return kept;
}

} // namespace engine

/*
 * Reaches the transform, world and clock through the owning game object, so _gameObject must be
 * set before these calls.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/World.h"

namespace engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

World& Component::GetWorld() const { return _gameObject->GetWorld(); }

const Time& Component::GetTime() const { return GetWorld().GetTime(); }

void Component::SetEnabled(bool enabled)
{
    // Setting the current value again stops here, so Refresh runs only on a real change.
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    GetWorld().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_pendingDestroy && _gameObject->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) { GetWorld().Routines().Start(Id(), std::move(routine)); }

} // namespace engine

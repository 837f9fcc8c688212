/*
 * Reads pointer position and touch count from the world's current event system, looked up anew on
 * each call; the position's z is always 0.
 */
#include "Scripts/Controls/PointerInput.h"

#include "Engine/UI/EventSystem.h"

namespace kelo {

engine::Vec3 PointerInput::Position(const engine::World& world)
{
    const engine::EventSystem* events = engine::EventSystem::Current(world);
    return events ? engine::Vec3(events->PointerPosition(), 0) : engine::Vec3(0);
}

int PointerInput::TouchCount(const engine::World& world)
{
    const engine::EventSystem* events = engine::EventSystem::Current(world);
    return events ? events->TouchCount() : 0;
}

} // namespace kelo

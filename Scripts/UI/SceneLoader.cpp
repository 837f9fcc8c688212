#include "Scripts/UI/SceneLoader.h"

#include "Engine/Core/LeaveGuard.h"
#include "Engine/Core/World.h"

namespace kelo {

bool SceneLoader::LoadScene()
{
    engine::World& world = GetWorld();
    if (world.Screens().Find(sceneName) == nullptr)
        return world.LoadScreen(sceneName);
    // The screen's guards may ask first, and load it later.
    engine::LeaveGuard::Leave(world, [&world, name = sceneName] { world.LoadScreen(name); });
    return true;
}

} // namespace kelo

/*
 * Passes sceneName to the world and returns its answer.
 */
#include "Scripts/UI/SceneLoader.h"

#include "Engine/Core/World.h"

namespace kelo {

bool SceneLoader::LoadScene()
{
    return GetWorld().LoadScreen(sceneName);
}

} // namespace kelo

/*
 * Treats the object's children as the row of icons and keeps no separate count, so adding or
 * destroying a child is what changes the number.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderLifeController.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"

#include <cstddef>

namespace kelo {

std::vector<engine::GameObject*> BrickLoaderLifeController::Icons() const
{
    std::vector<engine::GameObject*> icons;
    // An icon marked for destruction can still be among the children; skipping it keeps two
    // removals in one frame from picking the same icon.
    for (engine::GameObject* child : GetGameObject().Children())
        if (!child->IsPendingDestroy())
            icons.push_back(child);
    return icons;
}

void BrickLoaderLifeController::Initialize()
{
    // Checked before anything is destroyed, so a missing template leaves the old row intact.
    if (!lifeIconFactory)
        throw engine::MissingObjectError("BrickLoaderLifeController needs a life icon template");
    for (engine::GameObject* icon : Icons())
        GetWorld().Destroy(*icon);
    for (int i = 0; i < kIcons; ++i)
        GetWorld().Instantiate(lifeIconFactory, &GetGameObject());
}

int BrickLoaderLifeController::LifeRemain() const
{
    return static_cast<int>(Icons().size());
}

void BrickLoaderLifeController::RemoveLife()
{
    const std::vector<engine::GameObject*> icons = Icons();
    if (!icons.empty())
        GetWorld().Destroy(*icons.front());
}

void BrickLoaderLifeController::ShowFull(int lives)
{
    const std::vector<engine::GameObject*> icons = Icons();
    // With one life, index 0 is full and the rest are outlines; zero lives leaves none full.
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (engine::GameObject* full = icons[i]->Find(kFullPart))
            full->SetActive(static_cast<int>(i) < lives);
}

} // namespace kelo

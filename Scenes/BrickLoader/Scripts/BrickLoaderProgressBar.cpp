/*
 * Derives each position from the stored origin, not from the current one, so repeated calls don't
 * add up.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderProgressBar.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

namespace kelo {

void BrickLoaderProgressBar::Start()
{
    TakeOrigin();
}

void BrickLoaderProgressBar::TakeOrigin()
{
    if (_hasOrigin)
        return;
    _origin = GetGameObject().GetTransform().LocalPosition();
    _hasOrigin = true;
}

void BrickLoaderProgressBar::SetProgress(float progress)
{
    TakeOrigin();
    const float width = engine::RectTransform::Of(GetGameObject()).Width();
    // With a width of 200, progress 0.25 puts the bar 150 to the left of its origin.
    GetGameObject().GetTransform().SetLocalPosition({_origin.x + width * progress - width, _origin.y, _origin.z});
}

} // namespace kelo

/*
 * Forwards a click to the animator on its own object; without one the click does nothing.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderReloadButton.h"

#include "Engine/Core/Animator.h"
#include "Engine/Core/GameObject.h"

namespace kelo {

void BrickLoaderReloadButton::OnClick()
{
    if (engine::Animator* animator = GetGameObject().GetComponent<engine::Animator>())
        animator->Play();
}

} // namespace kelo

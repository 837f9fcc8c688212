/*
 * Both methods set the active state of the object that carries this component.
 */
#include "Scripts/Controls/VisibilityController.h"

#include "Engine/Core/GameObject.h"

namespace kelo {

void VisibilityController::Show()
{
    GetGameObject().SetActive(true);
}

void VisibilityController::Hide()
{
    GetGameObject().SetActive(false);
}

} // namespace kelo

/*
 * Turns a left click into the button's event while it is interactable.
 */
#include "Engine/UI/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && IsInteractable())
        _onClick.Raise();
}

} // namespace engine

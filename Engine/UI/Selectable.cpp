/*
 * Turns left-button presses into a pressed flag and a tint on the target graphic. Pressing
 * requires an interactable widget but releasing does not, so one that is switched off while held
 * still lets go.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

RectTransform& Selectable::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && IsInteractable())
        SetPressed(true);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left)
        SetPressed(false);
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* graphic = targetGraphic.Get())
        return graphic;
    return GetComponent<Graphic>();
}

void Selectable::SetPressed(bool pressed)
{
    _pressed = pressed;
    // Release resets the tint to all ones, also when OnDisable ends the press.
    if (Graphic* graphic = TargetGraphic())
        graphic->SetTint(pressed ? pressedTint : Vec4(1));
}

} // namespace engine

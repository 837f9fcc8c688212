#include "Engine/UI/Selectable.h"

#include "Engine/UI/RectTransform.h"

namespace engine {

RectTransform& Selectable::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && IsInteractable())
        _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left)
        _pressed = false;
}

} // namespace engine

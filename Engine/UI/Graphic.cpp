#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

bool Graphic::HitTest(Vec2 screenPoint) const
{
    if (!raycastTarget || !IsActiveAndEnabled() || !GetRectTransform().ContainsScreenPoint(screenPoint))
        return false;
    for (const GameObject* node = &GetGameObject(); node != nullptr; node = node->Parent()) {
        const auto* mask = node->GetComponent<RectMask>();
        if (mask != nullptr && mask->IsActiveAndEnabled() && !mask->Contains(screenPoint))
            return false;
    }
    return true;
}

void Graphic::Awake()
{
    GetRectTransform();
}

} // namespace engine

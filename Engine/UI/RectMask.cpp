/*
 * Tests the point in local space, so a rotated rectangle clips correctly.
 */
#include "Engine/UI/RectMask.h"

#include "Engine/UI/RectTransform.h"

namespace engine {

bool RectMask::Contains(Vec2 screenPoint) const
{
    return RectTransform::Of(GetGameObject()).ContainsScreenPoint(screenPoint);
}

} // namespace engine

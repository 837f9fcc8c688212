/*
 * Sizes a picture from its height and, where the parent is too narrow, crops its sides instead of
 * squeezing it.
 */
#include "Scripts/Controls/ThumbnailFit.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace kelo {

void ThumbnailFit::Fit()
{
    auto* image = GetGameObject().GetComponent<engine::RawImage>();
    auto& rect = engine::RectTransform::Of(GetGameObject());
    const engine::RectTransform* parent = rect.ParentRect();
    if (image == nullptr || !image->texture || parent == nullptr || image->texture->Height() <= 0)
        return;
    const float aspect = static_cast<float>(image->texture->Width()) / static_cast<float>(image->texture->Height());
    const float full = rect.Height() * aspect;
    // At height 90 a 160 by 90 texture wants 160; a parent of 140 with margin 10 leaves 120, so
    // 0.75 of it shows, from u 0.125.
    const float width = std::clamp(parent->Width() - 2 * margin, 0.0f, full);
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    const float shown = full > 0 ? width / full : 1;
    image->uvRect = {(1 - shown) / 2, 0, shown, 1};
}

} // namespace kelo

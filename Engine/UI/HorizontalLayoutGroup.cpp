/*
 * Places the active children of an object side by side inside its padding. Rebuild adds up their
 * widths and the gaps, may resize its own rectangle to fit that sum, and then pins each child to
 * the top-left corner at its own offset.
 */
#include "Engine/UI/HorizontalLayoutGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <vector>

namespace engine {
namespace {

// Alignment as fractions of the free space: x from the left, y from the top.
Vec2 AlignmentOf(TextAnchor anchor)
{
    // Relies on the anchors being numbered row by row, three to a row, from the top left: index 5
    // is column 2, row 1, giving (1, 0.5).
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

std::vector<RectTransform*> RowItems(const GameObject& object)
{
    std::vector<RectTransform*> items;
    for (GameObject* child : object.Children())
        if (auto* rect = child->GetComponent<RectTransform>(); rect != nullptr && child->ActiveSelf())
            items.push_back(rect);
    return items;
}

} // namespace

void HorizontalLayoutGroup::Rebuild()
{
    RectTransform& own = RectTransform::Of(GetGameObject());
    const std::vector<RectTransform*> items = RowItems(GetGameObject());
    // The empty case is separate because size() - 1 would wrap around.
    float rowWidth = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
    for (const RectTransform* item : items)
        rowWidth += item->Width();
    if (fitWidthToChildren)
        own.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, padding.left + rowWidth + padding.right);

    // Read after the resize, so that the free width is measured against the new size.
    const RectF area = own.Rect();
    const Vec2 alignment = AlignmentOf(childAlignment);
    const float freeWidth = area.width - padding.left - padding.right - rowWidth;
    const float freeHeight = area.height - padding.top - padding.bottom;
    float left = padding.left + freeWidth * alignment.x;
    for (RectTransform* item : items) {
        // Taken before the anchors change, since the size of a stretched child depends on them.
        const Vec2 size(item->Width(), item->Height());
        const float top = -padding.top - (freeHeight - size.y) * alignment.y;
        item->SetAnchors(Vec2(0, 1), Vec2(0, 1));
        item->SetSizeDelta(size);
        // The position is that of the pivot: a child 100 wide with pivot 0.5 and its left edge at
        // 10 gets x = 60.
        item->SetAnchoredPosition({left + item->Pivot().x * size.x, top - (1 - item->Pivot().y) * size.y});
        left += size.x + spacing;
    }
}

} // namespace engine

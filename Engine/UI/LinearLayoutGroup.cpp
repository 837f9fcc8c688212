#include "Engine/UI/LinearLayoutGroup.h"

#include "Engine/Core/GameObject.h"

#include <vector>

namespace engine {
namespace {

// Alignment as fractions of the free space: x from the left, y from the top.
Vec2 AlignmentOf(TextAnchor anchor)
{
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives x 1
    // and 5 / 3 = 1 gives y 0.5.
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

std::vector<RectTransform*> LaidOutItems(const GameObject& object)
{
    std::vector<RectTransform*> items;
    for (GameObject* child : object.Children())
        if (auto* rect = child->GetComponent<RectTransform>(); rect != nullptr && child->ActiveSelf())
            items.push_back(rect);
    return items;
}

// Places one item by its top-left corner (x right, y up from the group's top-left).
void PlaceTopLeft(RectTransform& item, Vec2 size, float left, float top)
{
    item.SetAnchors(Vec2(0, 1), Vec2(0, 1));
    item.SetSizeDelta(size);
    // The anchored position places the pivot, not the corner: a 40 x 20 item with a centred pivot,
    // left 10 and top -5, goes to (30, -15).
    item.SetAnchoredPosition({left + item.Pivot().x * size.x, top - (1 - item.Pivot().y) * size.y});
}

} // namespace

void LinearLayoutGroup::Update()
{
    if (_dirty || Current() != _built)
        Rebuild();
}

LinearLayoutGroup::Settings LinearLayoutGroup::Current() const
{
    return {spacing, padding, childAlignment, fitSizeToChildren, RectTransform::Of(GetGameObject()).Rect()};
}

void LinearLayoutGroup::Rebuild()
{
    const bool horizontal = _axis == RectTransform::Axis::Horizontal;
    RectTransform& own = RectTransform::Of(GetGameObject());
    const std::vector<RectTransform*> items = LaidOutItems(GetGameObject());
    float length = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
    for (const RectTransform* item : items)
        length += horizontal ? item->Width() : item->Height();
    const float paddingAlong = horizontal ? padding.left + padding.right : padding.top + padding.bottom;
    if (fitSizeToChildren)
        own.SetSizeWithCurrentAnchors(_axis, paddingAlong + length);

    const RectF area = own.Rect();
    const Vec2 alignment = AlignmentOf(childAlignment);
    const Vec2 free(area.width - padding.left - padding.right, area.height - padding.top - padding.bottom);
    // Distance from the start edge (left or top) along the axis.
    float cursor
        = horizontal ? padding.left + (free.x - length) * alignment.x : padding.top + (free.y - length) * alignment.y;
    for (RectTransform* item : items) {
        const Vec2 size(item->Width(), item->Height());
        if (horizontal) {
            PlaceTopLeft(*item, size, cursor, -padding.top - (free.y - size.y) * alignment.y);
            cursor += size.x + spacing;
        } else {
            PlaceTopLeft(*item, size, padding.left + (free.x - size.x) * alignment.x, -cursor);
            cursor += size.y + spacing;
        }
    }
    // The placing itself told the group of its children's changes.
    _dirty = false;
    _built = Current();
}

} // namespace engine

/*
 * Turns a world's live canvases into one ordered command list. An object's own drawables are
 * emitted before its children, so a parent lies beneath them. A mask's clip brackets the children
 * only, which leaves drawables on the mask's own object unclipped.
 */
#include "Engine/UI/UiDrawListBuilder.h"

#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/IUiDrawable.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiDrawList.h"

#include <algorithm>

namespace engine {

void UiDrawListBuilder::Build(const World& world, UiDrawList& list)
{
    std::vector<Canvas*> canvases = world.LiveComponents<Canvas>();
    // Stable, so canvases with equal sortingOrder keep the order in which the world listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases)
        AddObject(canvas->GetGameObject(), list);
}

void UiDrawListBuilder::AddObject(const GameObject& object, UiDrawList& list)
{
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.ActiveSelf())
        return;
    for (const Component* component : object.GetComponents<Component>())
        if (const auto* drawable = dynamic_cast<const IUiDrawable*>(component); drawable && component->Enabled())
            drawable->Draw(list);
    const RectMask* mask = object.GetComponent<RectMask>();
    const bool clips = mask && mask->Enabled();
    if (clips)
        list.PushClip(RectTransform::Of(mask->GetGameObject()).ScreenRect());
    for (const GameObject* child : object.Children())
        AddObject(*child, list);
    if (clips)
        list.PopClip();
}

} // namespace engine

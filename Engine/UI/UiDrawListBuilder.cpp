/*
 * Walks the object tree under each canvas and lets enabled drawables add their commands, parents
 * before children. The clip rectangle travels down by value, so a mask narrows it for its own
 * descendants and not for its siblings. That rectangle serves only to skip objects; the clipping
 * itself is asked for with PushClip and PopClip around the children.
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
namespace {

bool Overlap(const RectF& a, const RectF& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Taking the larger of min and the smaller max keeps the size from going negative: 0..10 with
// 20..30 gives 20..20, width 0.
RectF Intersection(const RectF& a, const RectF& b)
{
    const Vec2 min = glm::max(a.Min(), b.Min());
    const Vec2 max = glm::max(min, glm::min(a.Max(), b.Max()));
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// A rectangle without area is a mere holder of others: never left out for itself.
bool IsOutside(const GameObject& object, const RectF& clip)
{
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || rect->Width() <= 0 || rect->Height() <= 0)
        return false;
    return !Overlap(rect->ScreenRect(), clip);
}

} // namespace

void UiDrawListBuilder::Build(const World& world, UiDrawList& list)
{
    std::vector<Canvas*> canvases = world.LiveComponents<Canvas>();
    // Stable, so canvases with equal sorting order keep the order in which the world lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases)
        AddObject(canvas->GetGameObject(), list, std::nullopt);
}

void UiDrawListBuilder::AddObject(const GameObject& object, UiDrawList& list, std::optional<RectF> clip)
{
    if (!object.ActiveSelf())
        return;
    if (clip && IsOutside(object, *clip))
        return;
    // Drawn before the mask is pushed: an object's own mask does not clip its own graphics, only
    // its children.
    for (const Component* component : object.GetComponents<Component>())
        if (const auto* drawable = dynamic_cast<const IUiDrawable*>(component); drawable && component->Enabled())
            drawable->Draw(list);
    const RectMask* mask = object.GetComponent<RectMask>();
    // Kept in a variable, so that the push and the pop depend on the same answer.
    const bool clips = mask && mask->Enabled();
    if (clips) {
        const RectF masked = RectTransform::Of(mask->GetGameObject()).ScreenRect();
        // The mask's own rectangle is pushed, not its intersection with the outer clip, which is
        // still pushed around it.
        list.PushClip(masked);
        clip = clip ? Intersection(*clip, masked) : masked;
    }
    for (const GameObject* child : object.Children())
        AddObject(*child, list, clip);
    if (clips)
        list.PopClip();
}

} // namespace engine

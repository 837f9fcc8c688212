/*
 * Keeps a cache supplied with the textures that lie in or near a scroll view's sight. At the end
 * of a frame a snapshot of the view rectangle, content rectangle and child count is compared with
 * the last one, and only a difference leads to Refresh. Refresh walks the content's direct
 * children, sorts their textures into near and in sight, and uses them in the cache in that order.
 * Clearing _looked forces the next check to refresh whatever the snapshot says.
 */
#include "Engine/UI/ScrollViewPictures.h"

#include "Engine/Core/Texture2D.h"
#include "Engine/Core/World.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

// The comparisons are strict: rectangles that only share an edge do not overlap.
bool Overlap(const RectF& a, const RectF& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

RectF Widened(RectF rect, float ahead, bool vertical)
{
    if (vertical) {
        // The origin moves before the height grows, since both use the old height. With y 100,
        // height 200 and ahead 0.5 the result is y 0, height 400.
        rect.y -= rect.height * ahead;
        rect.height *= 1 + 2 * ahead;
    } else {
        rect.x -= rect.width * ahead;
        rect.width *= 1 + 2 * ahead;
    }
    return rect;
}

} // namespace

void ScrollViewPictures::SetCapacity(std::size_t capacity)
{
    for (const auto& kept : _cache.Kept())
        kept->ReleasePixels();
    _cache = PictureCache(capacity);
    _looked = false;
}

void ScrollViewPictures::OnEnable()
{
    // Pictures may have changed while this was disabled, without any movement to show it.
    _looked = false;
    _endOfFrame = GetWorld().EndOfFramePhase().Subscribe([this] { RefreshWhenMoved(); });
}

// Without a scroll view or content this is the default Sight, which equals itself, so nothing is
// repeated until one appears.
ScrollViewPictures::Sight ScrollViewPictures::Current() const
{
    const ScrollRect* view = scroll.Get();
    if (!view || !view->content)
        return {};
    const RectTransform& content = *view->content;
    return {view->ViewScreenRect(), content.ScreenRect(), content.GetGameObject().ChildCount()};
}

void ScrollViewPictures::RefreshWhenMoved()
{
    if (_looked && Current() == _seen)
        return;
    Refresh();
}

void ScrollViewPictures::Refresh()
{
    // Stored before the early return, so a missing content counts as seen too.
    _seen = Current();
    _looked = true;
    const ScrollRect* view = scroll.Get();
    if (!view || !view->content)
        return;
    const RectF near = Widened(_seen.view, ahead, view->vertical);
    std::vector<std::shared_ptr<Texture2D>> inSight;
    std::vector<std::shared_ptr<Texture2D>> nearSight;
    for (const GameObject* item : view->content->GetGameObject().Children()) {
        const auto* rect = item->GetComponent<RectTransform>();
        if (!item->ActiveSelf() || !rect)
            continue;
        const RectF bounds = rect->ScreenRect();
        if (!Overlap(bounds, near))
            continue;
        // The test against the unwidened view decides the list. A texture found in both lists is
        // used again with the second, and so still counts as in sight.
        auto& into = Overlap(bounds, _seen.view) ? inSight : nearSight;
        for (const RawImage* image : item->GetComponentsInChildren<RawImage>(true))
            if (image->texture)
                into.push_back(image->texture);
    }
    // Those in sight last: they are the last a full cache gives up.
    for (const auto& picture : nearSight)
        _cache.Use(picture);
    for (const auto& picture : inSight)
        _cache.Use(picture);
}

} // namespace engine

/*
 * Orders weakly held pictures by use: each use moves a picture to the back, and those pushed past
 * the capacity lose their pixels from the front.
 */
#include "Engine/Core/PictureCache.h"

#include "Engine/Core/Texture2D.h"

#include <algorithm>

namespace engine {

PictureCache::PictureCache(std::size_t capacity)
    : _capacity(capacity)
{
}

void PictureCache::Use(const std::shared_ptr<Texture2D>& picture)
{
    // Removing the picture's own earlier entry keeps it from being listed twice.
    std::erase_if(_kept, [&](const std::weak_ptr<Texture2D>& kept) {
        const auto held = kept.lock();
        return !held || held == picture || !held->CanReleasePixels();
    });
    if (!picture || !picture->CanReleasePixels())
        return;
    _kept.push_back(picture);
    // With a capacity of 0 this releases even the picture just used.
    while (_kept.size() > _capacity) {
        if (const auto oldest = _kept.front().lock())
            oldest->ReleasePixels();
        _kept.erase(_kept.begin());
    }
}

std::vector<std::shared_ptr<Texture2D>> PictureCache::Kept() const
{
    std::vector<std::shared_ptr<Texture2D>> kept;
    for (const auto& entry : _kept)
        if (auto held = entry.lock())
            kept.push_back(std::move(held));
    return kept;
}

} // namespace engine

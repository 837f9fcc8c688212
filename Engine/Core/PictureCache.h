#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// The decoded pictures a view keeps: at most `capacity` of those it used last. Using one more
// drops the pixels of the one used longest ago, which reads them from its file again when it
// is next read (drawn). Only pictures that can do so are kept (Texture2D::CanReleasePixels);
// the cache holds them weakly, so a picture nobody shows any more simply goes. A picture shared
// by several users is one entry.
class PictureCache {
public:
    explicit PictureCache(std::size_t capacity);

    // Makes `picture` the most recently used; it is decoded when it is first read.
    void Use(const std::shared_ptr<Texture2D>& picture);
    // Pictures kept, the longest unused first.
    std::vector<std::shared_ptr<Texture2D>> Kept() const;
    std::size_t Capacity() const { return _capacity; }

private:
    std::size_t _capacity;
    std::vector<std::weak_ptr<Texture2D>> _kept; // the most recently used last
};

} // namespace engine

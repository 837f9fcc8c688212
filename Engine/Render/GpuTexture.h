#pragma once

#include "Engine/Core/Texture2D.h"

#include <cstddef>

namespace engine {

// The GPU copy of a Texture2D; refreshed when the picture's size or pixels change.
class GpuTexture {
public:
    explicit GpuTexture(const Texture2D& texture);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // Uploads again only when the picture differs from the last upload.
    void Refresh(const Texture2D& texture);
    unsigned Id() const { return _id; }

private:
    void Upload(const Texture2D& texture, std::size_t hash);

    unsigned _id = 0;
    int _width = 0;
    int _height = 0;
    std::size_t _hash = 0;
};

} // namespace engine

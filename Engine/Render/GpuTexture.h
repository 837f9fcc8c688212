#pragma once

#include "Engine/Core/Texture2D.h"

#include <cstdint>

namespace engine {

// The GPU copy of a Texture2D; refreshed when the picture's version changes.
class GpuTexture {
public:
    explicit GpuTexture(const Texture2D& texture);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // Uploads again only when the picture changed since the last upload.
    void Refresh(const Texture2D& texture);
    unsigned Id() const { return _id; }

private:
    void Upload(const Texture2D& texture);

    unsigned _id = 0;
    std::uint64_t _version = 0;
};

} // namespace engine

#include "Engine/Render/GpuTexture.h"

#include <epoxy/gl.h>

#include <functional>
#include <string_view>

namespace engine {

namespace {

// Texture2D has no change counter, so a content hash tells edited pictures from unchanged ones.
std::size_t HashOf(const Texture2D& texture)
{
    const auto pixels = texture.Pixels();
    return std::hash<std::string_view> {}(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size()))
        ^ static_cast<std::size_t>(texture.BytesPerPixel());
}

} // namespace

GpuTexture::GpuTexture(const Texture2D& texture)
{
    glGenTextures(1, &_id);
    Upload(texture, HashOf(texture));
}

GpuTexture::~GpuTexture()
{
    glDeleteTextures(1, &_id);
}

void GpuTexture::Refresh(const Texture2D& texture)
{
    const std::size_t hash = HashOf(texture);
    if (hash != _hash || texture.Width() != _width || texture.Height() != _height)
        Upload(texture, hash);
}

void GpuTexture::Upload(const Texture2D& texture, std::size_t hash)
{
    const bool rgb = texture.Format() == TextureFormat::RGB24;
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
        rgb ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    _width = texture.Width();
    _height = texture.Height();
    _hash = hash;
}

} // namespace engine

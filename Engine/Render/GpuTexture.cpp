/*
 * Keeps one GL texture in step with a picture. The constructor uploads at once and Refresh repeats
 * that when the versions differ, under the same texture name.
 */
#include "Engine/Render/GpuTexture.h"

#include <epoxy/gl.h>

namespace engine {

GpuTexture::GpuTexture(const Texture2D& texture)
{
    glGenTextures(1, &_id);
    Upload(texture);
}

GpuTexture::~GpuTexture()
{
    glDeleteTextures(1, &_id);
}

void GpuTexture::Refresh(const Texture2D& texture)
{
    if (texture.Version() != _version)
        Upload(texture);
}

void GpuTexture::Upload(const Texture2D& texture)
{
    const bool rgb = texture.Format() == TextureFormat::RGB24;
    glBindTexture(GL_TEXTURE_2D, _id);
    // RGB rows are tightly packed: 5 pixels are 15 bytes, where the default alignment of 4 would
    // step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Respecifies the whole image, so size and format may change between uploads.
    glTexImage2D(GL_TEXTURE_2D, 0, rgb ? GL_RGB8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
        rgb ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    _version = texture.Version();
}

} // namespace engine

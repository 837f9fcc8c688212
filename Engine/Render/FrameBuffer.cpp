/*
 * Owns the GL objects of a render target and moves pixels between them. Drawing goes to _drawFbo
 * and reading comes from _resolveFbo; with one sample both are the same framebuffer, and for the
 * window both stay 0. With multisampling, Resolve has to run after drawing and before the texture,
 * ReadPixels or BlitToWindow is used, or they see old pixels. The methods change the GL
 * framebuffer bindings and do not restore them.
 */
#include "Engine/Render/FrameBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

// Limits the request to what the driver offers: asking for 8 where the maximum is 4 gives 4, and 0
// or less gives 1.
int SupportedSamples(int asked)
{
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return std::clamp(asked, 1, std::max(most, 1));
}

// Tests whichever framebuffer is bound, so call it while the new one still is.
void CheckComplete()
{
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("framebuffer incomplete");
}

} // namespace

FrameBuffer::FrameBuffer(int width, int height, int samples, Depth depth)
    : _width(width)
    , _height(height)
    , _samples(SupportedSamples(samples))
{
    // The depth buffer comes first because both target functions attach it if it exists.
    if (depth == Depth::With)
        CreateDepthBuffer();
    CreateResolveTarget();
    // Equal names are the mark of a buffer without multisampling; Resolve and the destructor test
    // for it.
    if (_samples > 1)
        CreateMultisampledTarget();
    else
        _drawFbo = _resolveFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL's framebuffer 0 is the window's; deleting the name 0 is ignored.
FrameBuffer::FrameBuffer(int width, int height)
    : _width(width)
    , _height(height)
    , _samples(1)
{
}

// Uses new directly because std::make_unique cannot reach the private constructor.
std::unique_ptr<FrameBuffer> FrameBuffer::Window(int width, int height)
{
    return std::unique_ptr<FrameBuffer>(new FrameBuffer(width, height));
}

FrameBuffer::~FrameBuffer()
{
    if (_drawFbo != _resolveFbo)
        glDeleteFramebuffers(1, &_drawFbo);
    glDeleteFramebuffers(1, &_resolveFbo);
    glDeleteTextures(1, &_colorTexture);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
}

// The readable target; it carries the depth buffer itself when there is no multisampling.
void FrameBuffer::CreateResolveTarget()
{
    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 present, the texture would
    // be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    // A multisampled depth buffer cannot go here: its sample count would differ from the plain
    // texture's and leave the framebuffer incomplete.
    if (_samples == 1 && _depthBuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    CheckComplete();
}

void FrameBuffer::CreateDepthBuffer()
{
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    // A count of 0 allocates ordinary single-sample storage, which matches the colour texture;
    // otherwise the count equals that of _colorBuffer.
    glRenderbufferStorageMultisample(
        GL_RENDERBUFFER, _samples > 1 ? _samples : 0, GL_DEPTH24_STENCIL8, _width, _height);
}

void FrameBuffer::CreateMultisampledTarget()
{
    glGenFramebuffers(1, &_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    if (_depthBuffer != 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    CheckComplete();
}

void FrameBuffer::BindForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glViewport(0, 0, _width, _height);
}

void FrameBuffer::Resolve() const
{
    if (_drawFbo == _resolveFbo)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // Only colour is copied, so depth stays behind in _drawFbo. A multisample resolve needs source
    // and destination rectangles of equal size.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameBuffer::BindResolvedForDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glViewport(0, 0, _width, _height);
}

Texture2D FrameBuffer::ReadPixels() const
{
    Texture2D pixels(_width, _height, TextureFormat::RGB24);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    // Rows are written without padding. Under GL's default alignment of 4, an RGB row 5 pixels
    // wide would take 16 bytes instead of 15 and overrun a tightly packed picture.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGB, GL_UNSIGNED_BYTE, pixels.Pixels().data());
    return pixels;
}

void FrameBuffer::BlitToWindow(int width, int height) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the picture when the sizes differ, hence the linear filter.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine

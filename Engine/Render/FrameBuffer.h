#pragma once

#include "Engine/Core/Texture2D.h"

#include <memory>

namespace engine {

// An off-screen colour + depth buffer, multisampled when asked and the GPU allows it; a
// multisampled buffer resolves into a plain one for reading. Or the window's own back buffer,
// so that the last pass of a frame can draw straight into it instead of being copied there.
class FrameBuffer {
public:
    enum class Depth { With, Without };

    // A picture that is only drawn flat onto (a post pass, the UI) needs no depth buffer.
    FrameBuffer(int width, int height, int samples, Depth depth = Depth::With);
    // The window's back buffer of the given size: drawn into and read like the others (until
    // the buffers are swapped), but it has no texture to sample from.
    static std::unique_ptr<FrameBuffer> Window(int width, int height);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }
    // The resolved colour picture, to sample from (0 for the window).
    unsigned ColorTexture() const { return _colorTexture; }

    // Binds the buffer to draw into, with a viewport covering it.
    void BindForDrawing() const;
    // Copies the multisampled pixels into the readable buffer (nothing to do without MSAA).
    void Resolve() const;
    // Binds the readable buffer to draw on top of the resolved pixels.
    void BindResolvedForDrawing() const;
    // The resolved pixels, RGB24 with row 0 at the bottom.
    Texture2D ReadPixels() const;
    // Copies the resolved pixels to the window's framebuffer of the given size.
    void BlitToWindow(int width, int height) const;

private:
    FrameBuffer(int width, int height);
    void CreateDepthBuffer();
    void CreateResolveTarget();
    void CreateMultisampledTarget();

    int _width;
    int _height;
    int _samples;
    unsigned _drawFbo = 0;
    unsigned _resolveFbo = 0;
    unsigned _colorTexture = 0;
    unsigned _colorBuffer = 0;
    unsigned _depthBuffer = 0;
};

} // namespace engine

#pragma once

#include "Engine/Core/Texture2D.h"

namespace engine {

// An off-screen colour + depth buffer, multisampled when asked and the GPU allows it; a
// multisampled buffer resolves into a plain one for reading.
class FrameBuffer {
public:
    enum class Depth { With, Without };

    // A picture that is only drawn flat onto (a post pass, the UI) needs no depth buffer.
    FrameBuffer(int width, int height, int samples, Depth depth = Depth::With);
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }
    // The resolved colour picture, to sample from.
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

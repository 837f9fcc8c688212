#pragma once

#include "Engine/Core/Texture2D.h"

namespace engine {

// A render target a camera draws into. The renderer keeps the GPU side; after each render it
// stores the pixels here (RGB24, row 0 at the bottom), so the app reads the last picture back
// without knowing the GPU and headless tests can stand in for the renderer.
class RenderTexture {
public:
    // Throws RangeError unless both sides are >= 1 and antiAliasing is 1, 2, 4 or 8.
    RenderTexture(int width, int height, int antiAliasing = 1);

    int Width() const { return _contents.Width(); }
    int Height() const { return _contents.Height(); }
    int AntiAliasing() const { return _antiAliasing; }

    // The pixels of the latest render (black before the first).
    const Texture2D& Contents() const { return _contents; }
    // Copies the latest render into `target`, which takes the target's size and RGB24.
    void ReadPixels(Texture2D& target) const;
    // Called by whoever rendered into the target; throws RangeError on a size or format mismatch.
    void StoreContents(const Texture2D& pixels);
    // Counts the renders stored so far.
    long RenderCount() const { return _renderCount; }

private:
    Texture2D _contents;
    int _antiAliasing;
    long _renderCount = 0;
};

} // namespace engine

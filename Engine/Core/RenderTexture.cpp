/*
 * Holds a copy of the latest render in ordinary memory, which StoreContents replaces and
 * ReadPixels copies out.
 */
#include "Engine/Core/RenderTexture.h"

#include "Engine/Core/Errors.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Returns its argument so that the check can run in the initialiser list, where a bad count stops
// construction.
int CheckedSamples(int antiAliasing)
{
    constexpr std::array valid {1, 2, 4, 8};
    if (std::find(valid.begin(), valid.end(), antiAliasing) == valid.end())
        throw RangeError("render texture anti-aliasing must be 1, 2, 4 or 8");
    return antiAliasing;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int antiAliasing)
    : _contents(width, height, TextureFormat::RGB24)
    , _antiAliasing(CheckedSamples(antiAliasing))
{
}

void RenderTexture::ReadPixels(Texture2D& target) const
{
    target = _contents;
}

void RenderTexture::StoreContents(const Texture2D& pixels)
{
    // Checked before anything changes, so a refused picture leaves the contents and the count as
    // they were.
    if (pixels.Width() != Width() || pixels.Height() != Height() || pixels.Format() != TextureFormat::RGB24)
        throw RangeError("render texture contents must match its size and be RGB24");
    _contents = pixels;
    ++_renderCount;
}

} // namespace engine

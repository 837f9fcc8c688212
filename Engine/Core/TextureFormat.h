#pragma once

namespace engine {

// Pixel layouts of a Texture2D: 3 or 4 bytes per pixel, channels in r, g, b(, a) order.
enum class TextureFormat { RGB24, RGBA32 };

} // namespace engine

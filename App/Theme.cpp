/*
 * Builds the materials of the 3D view from fixed colours and shine values, and draws the white
 * round sprites of the UI pixel by pixel. Disc and Ring both come from Round, which runs once for
 * each.
 */
#include "App/Theme.h"

#include "Engine/Core/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelo {
namespace {

// Pixels per side, so the sprite's radius is 64.
constexpr int kSpriteSide = 128;

engine::Material Surface(engine::Vec4 color, float specular, float shininess)
{
    engine::Material material;
    material.color = color;
    material.specular = specular;
    material.shininess = shininess;
    return material;
}

} // namespace

engine::Material Theme::Body()
{
    return Surface({0.94f, 0.95f, 0.96f, 1}, 0.45f, 48);
}

engine::Material Theme::Accent()
{
    return Surface({1.00f, 0.55f, 0.10f, 1}, 0.35f, 32);
}

engine::Material Theme::Joint()
{
    return Surface({0.20f, 0.23f, 0.28f, 1}, 0.5f, 64);
}

engine::Material Theme::Rubber()
{
    return Surface({0.12f, 0.13f, 0.15f, 1}, 0.1f, 8);
}

engine::Material Theme::Desk()
{
    return Surface({0.72f, 0.62f, 0.50f, 1}, 0.08f, 8);
}

engine::Material Theme::TipMark()
{
    engine::Material ink;
    // Unlit, so the mark keeps its colour whatever the light.
    ink.color = kTextDark;
    ink.unlit = true;
    return ink;
}

std::shared_ptr<engine::Texture2D> Theme::Disc()
{
    // Made on the first call and kept; callers share this one texture, so changing its pixels
    // would change it for them all.
    static const auto disc = Round(0);
    return disc;
}

std::shared_ptr<engine::Texture2D> Theme::Ring()
{
    static const auto ring = Round(0.78f);
    return ring;
}

std::shared_ptr<engine::Texture2D> Theme::Round(float innerRadius)
{
    auto texture = std::make_shared<engine::Texture2D>(kSpriteSide, kSpriteSide);
    const float centre = kSpriteSide / 2.0f;
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            // Distance from the centre in sprite radii; one pixel of soft edge on each rim.
            const float r = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
            // One pixel is 1/64 of the radius. At r = 0.995 `outer` is 0.005 * 64 = 0.32, an alpha
            // of 82.
            const float pixel = 1.0f / centre;
            const float outer = std::clamp((1 - r) / pixel, 0.0f, 1.0f);
            // A disc skips the inner rim; otherwise its four middle pixels, about 0.7 pixels from
            // the centre, would come out partly transparent.
            const float inner = innerRadius > 0 ? std::clamp((r - innerRadius) / pixel, 0.0f, 1.0f) : 1.0f;
            const auto alpha = static_cast<std::uint8_t>(std::lround(255 * outer * inner));
            texture->SetPixel(x, y, {255, 255, 255, alpha});
        }
    }
    return texture;
}

} // namespace kelo

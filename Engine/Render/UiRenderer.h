#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/Render/GpuCache.h"
#include "Engine/Render/GpuTexture.h"
#include "Engine/Render/UiFonts.h"

#include <memory>

struct ImDrawList;

namespace engine {

class Canvas;
class GameObject;
class Image;
class Joystick;
class RawImage;
class Text;
class UiPainter;
class World;

// Draws every active canvas (lowest sorting order first), each walked depth first in
// hierarchy order so later siblings land on top; masks clip what is below them.
class UiRenderer {
public:
    void Draw(World& world, ImDrawList& list, Vec2 screenSize);

private:
    void DrawObject(const GameObject& object, UiPainter& painter);
    void DrawImage(const Image& image, UiPainter& painter);
    void DrawRawImage(const RawImage& image, UiPainter& painter);
    void DrawText(const Text& text, UiPainter& painter) const;
    void DrawJoystick(const Joystick& joystick, UiPainter& painter) const;
    unsigned TextureOf(const std::shared_ptr<Texture2D>& texture);

    UiFonts _fonts;
    GpuCache<Texture2D, GpuTexture> _textures;
};

} // namespace engine

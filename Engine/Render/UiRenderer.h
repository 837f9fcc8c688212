#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/Render/GpuCache.h"
#include "Engine/Render/GpuTexture.h"
#include "Engine/Render/UiFonts.h"
#include "Engine/UI/UiDrawList.h"

#include <memory>
#include <string_view>

struct ImDrawList;

namespace engine {

class UiPainter;
class World;

// Draws the UI: the widgets of every live canvas fill a draw list, painted here in order.
class UiRenderer {
public:
    void Draw(World& world, ImDrawList& list, Vec2 screenSize);
    // One line of text as PaintText lays it out, in screen pixels.
    float TextWidth(std::string_view text, float size, bool bold) const;

private:
    void Paint(const UiDrawList& commands, ImDrawList& list, Vec2 screenSize);
    void PaintText(const UiDrawCommand& command, UiPainter& painter) const;
    unsigned TextureOf(const std::shared_ptr<Texture2D>& texture);

    UiFonts _fonts;
    GpuCache<Texture2D, GpuTexture> _textures;
    UiDrawList _commands; // kept between frames so its storage is reused
};

} // namespace engine

/*
 * Draws a frame's UI in two passes: the builder records the world's widgets as commands and
 * vertices, then Paint replays them strictly in order through one UiPainter, since later shapes
 * cover earlier ones and each clip push has to meet its pop. Text is broken into lines and aligned
 * only at this point, with the same fonts that TextWidth measures with. Textures pass through a
 * cache that ties each Texture2D to its GPU copy.
 */
#include "Engine/Render/UiRenderer.h"

#include "Engine/Render/TextLayout.h"
#include "Engine/Render/UiPainter.h"
#include "Engine/UI/UiDrawListBuilder.h"

#include <imgui.h>

#include <span>

namespace engine {

namespace {

// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of an alignment.
int Column(TextAnchor anchor)
{
    // Relies on the anchors being numbered row by row: value 5 gives column 5 % 3 = 2 and row 5 /
    // 3 = 1, right and middle.
    return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor)
{
    return static_cast<int>(anchor) / 3;
}

} // namespace

void UiRenderer::Draw(World& world, ImDrawList& list, Vec2 screenSize)
{
    _commands.Clear();
    UiDrawListBuilder::Build(world, _commands);
    Paint(_commands, list, screenSize);
}

float UiRenderer::TextWidth(std::string_view text, float size, bool bold) const
{
    ImFont* font = bold ? _fonts.Bold() : _fonts.Regular();
    // FLT_MAX and a wrap width of 0 keep ImGui from cutting or wrapping the text.
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

void UiRenderer::Paint(const UiDrawList& commands, ImDrawList& list, Vec2 screenSize)
{
    // A picture that gave its pixels back (scrolled far out of sight) gives its GPU copy back too.
    _textures.Prune([](const Texture2D& texture) { return !texture.IsDecoded(); });
    UiPainter painter(list, screenSize.y);
    // Commands refer to this shared array by first index and count, so it must stay unchanged
    // while they are replayed.
    const std::span<const UiVertex> vertices(commands.Vertices());
    for (const UiDrawCommand& command : commands.Commands()) {
        switch (command.kind) {
        case UiDrawCommand::Kind::Triangles:
            painter.Triangles(
                vertices.subspan(command.firstVertex, command.vertexCount), command.color, TextureOf(command.texture));
            break;
        case UiDrawCommand::Kind::Circle:
            painter.Circle(command.centre, command.radius, command.color);
            break;
        case UiDrawCommand::Kind::Text:
            PaintText(command, painter);
            break;
        case UiDrawCommand::Kind::PushClip:
            painter.PushClip(command.rect);
            break;
        case UiDrawCommand::Kind::PopClip:
            painter.PopClip();
            break;
        }
    }
}

void UiRenderer::PaintText(const UiDrawCommand& command, UiPainter& painter) const
{
    ImFont* font = command.bold ? _fonts.Bold() : _fonts.Regular();
    const RectF& rect = command.rect;
    const float size = command.fontSize;
    const auto lines = TextLayout::Lines(*font, size, command.text, command.wrap ? rect.width : 0);
    const float height = size * static_cast<float>(lines.size());
    // With y up, the first line hangs from the upper edge and the spare height is shared out by
    // row. A rectangle at y 100, 60 high, with two lines of size 20 gives tops of 160, 150 and
    // 140. Text taller than the rectangle makes the spare height negative: middle text then sticks
    // out equally at both ends.
    float top = rect.y + rect.height - (rect.height - height) * 0.5f * static_cast<float>(Row(command.alignment));
    for (const TextLayout::Line& line : lines) {
        // Each line is aligned by its own width: 60 wide in 100 starts 0, 20 or 40 from the left.
        const float left = rect.x + (rect.width - line.width) * 0.5f * static_cast<float>(Column(command.alignment));
        painter.Text(font, size, {left, top}, command.color, line.text);
        // The step must match the line height used for `height` above, or the block drifts off its
        // alignment.
        top -= size;
    }
}

unsigned UiRenderer::TextureOf(const std::shared_ptr<Texture2D>& texture)
{
    if (!texture)
        return 0;
    GpuTexture& gpu
        = _textures.Get(texture, [](const Texture2D& source) { return std::make_unique<GpuTexture>(source); });
    // Runs for cached copies as well as new ones, as the source may have changed since the last
    // draw.
    gpu.Refresh(*texture);
    return gpu.Id();
}

} // namespace engine

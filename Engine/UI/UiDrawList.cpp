/*
 * Records drawing requests as a flat list of commands, with the vertices of all triangle commands
 * in one shared array. Shapes and text that could not be seen, such as those with no alpha, are
 * dropped before a command is added. Clip commands are always recorded, so that each push keeps
 * its pop.
 */
#include "Engine/UI/UiDrawList.h"

#include "Engine/Core/Texture2D.h"

namespace engine {

// The two arrays go together, because commands refer to vertices by index. Clearing also lets go
// of the textures the commands hold.
void UiDrawList::Clear()
{
    _commands.clear();
    _vertices.clear();
}

void UiDrawList::Triangles(std::span<const UiVertex> vertices, Vec4 color, std::shared_ptr<Texture2D> texture)
{
    if (vertices.size() < 3 || color.w <= 0)
        return;
    UiDrawCommand& command = _commands.emplace_back();
    command.kind = UiDrawCommand::Kind::Triangles;
    command.color = color;
    // Taken before the insertion below, so it is the index of this command's first vertex.
    command.firstVertex = _vertices.size();
    // Leftover vertices that make no whole triangle are cut off: 7 become 6.
    command.vertexCount = vertices.size() - vertices.size() % 3;
    command.texture = std::move(texture);
    _vertices.insert(
        _vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(command.vertexCount));
}

void UiDrawList::Circle(Vec2 centre, float radius, Vec4 color)
{
    if (radius <= 0 || color.w <= 0)
        return;
    UiDrawCommand& command = _commands.emplace_back();
    command.kind = UiDrawCommand::Kind::Circle;
    command.color = color;
    command.centre = centre;
    command.radius = radius;
}

void UiDrawList::Text(
    const RectF& rect, std::string text, float fontSize, bool bold, TextAnchor alignment, Vec4 color, bool wrap)
{
    // The text is passed by value and moved into the command, so the list does not depend on the
    // widget's string afterwards.
    if (text.empty() || fontSize <= 0 || color.w <= 0)
        return;
    UiDrawCommand& command = _commands.emplace_back();
    command.kind = UiDrawCommand::Kind::Text;
    command.color = color;
    command.rect = rect;
    command.text = std::move(text);
    command.fontSize = fontSize;
    command.bold = bold;
    command.alignment = alignment;
    command.wrap = wrap;
}

void UiDrawList::PushClip(const RectF& screenRect)
{
    UiDrawCommand& command = _commands.emplace_back();
    command.kind = UiDrawCommand::Kind::PushClip;
    command.rect = screenRect;
}

void UiDrawList::PopClip()
{
    _commands.emplace_back().kind = UiDrawCommand::Kind::PopClip;
}

} // namespace engine

#pragma once

#include "Engine/Core/Math.h"
#include "Engine/UI/RectF.h"
#include "Engine/UI/TextAnchor.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// One point of a filled shape: screen pixels (y up) and texture coordinates (y up).
struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

// What a widget asks the renderer to draw, in screen pixels with y up. The renderer draws the
// commands in order, later ones on top.
struct UiDrawCommand {
    enum class Kind { Triangles, Circle, Text, PushClip, PopClip };

    Kind kind = Kind::Triangles;
    Vec4 color {1, 1, 1, 1};
    // Triangles: every three vertices of the list's range are one triangle; no texture draws
    // plain colour.
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::shared_ptr<Texture2D> texture;
    // Circle.
    Vec2 centre {0, 0};
    float radius = 0;
    // Text: the lines are laid out inside `rect` at `alignment`, broken at words to fit its
    // width unless `wrap` is off. PushClip: the rectangle everything up to the matching PopClip
    // is clipped to.
    RectF rect;
    std::string text;
    float fontSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

// The draw commands of one frame of UI, filled by the widgets in drawing order.
class UiDrawList {
public:
    void Clear();

    void Triangles(std::span<const UiVertex> vertices, Vec4 color, std::shared_ptr<Texture2D> texture = nullptr);
    void Circle(Vec2 centre, float radius, Vec4 color);
    void Text(const RectF& rect, std::string text, float fontSize, bool bold, TextAnchor alignment, Vec4 color,
        bool wrap = true);
    void PushClip(const RectF& screenRect);
    void PopClip();

    const std::vector<UiDrawCommand>& Commands() const { return _commands; }
    const std::vector<UiVertex>& Vertices() const { return _vertices; }

private:
    std::vector<UiDrawCommand> _commands;
    std::vector<UiVertex> _vertices;
};

} // namespace engine

#pragma once

#include "Engine/Core/Math.h"
#include "Engine/UI/RectF.h"
#include "Engine/UI/UiDrawList.h"

#include <span>
#include <string_view>

struct ImDrawList;
struct ImFont;

namespace engine {

// Draws UI shapes into an ImGui draw list. Takes screen pixels with y up (the UI core's
// frame) and flips them into ImGui's y-down frame.
class UiPainter {
public:
    UiPainter(ImDrawList& list, float screenHeight)
        : _list(list)
        , _screenHeight(screenHeight)
    {
    }

    // Every three vertices one triangle; `texture` 0 draws plain colour.
    void Triangles(std::span<const UiVertex> vertices, Vec4 color, unsigned texture);
    // A filled circle, centre in screen pixels.
    void Circle(Vec2 centre, float radius, Vec4 color);
    // Text whose first line's top-left corner is at `topLeft`.
    void Text(ImFont* font, float size, Vec2 topLeft, Vec4 color, std::string_view text);
    // Restricts drawing to the intersection with a screen rectangle until the matching PopClip.
    void PushClip(const RectF& screenRect);
    void PopClip();

private:
    Vec2 ToList(Vec2 screen) const { return {screen.x, _screenHeight - screen.y}; }

    ImDrawList& _list;
    float _screenHeight;
};

} // namespace engine

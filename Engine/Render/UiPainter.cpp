/*
 * Adds UI shapes, text and clip rectangles to an ImGui draw list. Positions pass through ToList
 * and colours are packed to 32 bits on the way. Nothing reaches the GPU here; the list is drawn
 * later.
 */
#include "Engine/Render/UiPainter.h"

#include <imgui.h>

#include <cstdint>

namespace engine {

namespace {

ImU32 ToColor(Vec4 color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.x, color.y, color.z, color.w));
}

ImTextureID ToTextureId(unsigned texture)
{
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));
}

} // namespace

// Every three vertices form a triangle, without sharing, so the index count equals the vertex
// count.
void UiPainter::Triangles(std::span<const UiVertex> vertices, Vec4 color, unsigned texture)
{
    if (vertices.size() < 3)
        return;
    // Untextured triangles sample the font atlas's white pixel, which leaves their colour
    // unchanged and needs no texture switch.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const ImU32 packed = ToColor(color);
    // Pushed before reserving, because a texture change starts a new draw command and the reserved
    // indices count towards the current one.
    if (texture)
        _list.PushTextureID(ToTextureId(texture));
    const int count = static_cast<int>(vertices.size());
    _list.PrimReserve(count, count);
    for (const UiVertex& vertex : vertices) {
        const Vec2 at = ToList(vertex.position);
        // The index goes first, since PrimWriteVtx advances _VtxCurrentIdx.
        _list.PrimWriteIdx(static_cast<ImDrawIdx>(_list._VtxCurrentIdx));
        // GL textures keep row 0 at the bottom like Texture2D, so v grows upwards as y does.
        _list.PrimWriteVtx(ImVec2(at.x, at.y), texture ? ImVec2(vertex.uv.x, vertex.uv.y) : white, packed);
    }
    if (texture)
        _list.PopTextureID();
}

void UiPainter::Circle(Vec2 centre, float radius, Vec4 color)
{
    const Vec2 at = ToList(centre);
    _list.AddCircleFilled(ImVec2(at.x, at.y), radius, ToColor(color), 48);
}

void UiPainter::Text(ImFont* font, float size, Vec2 topLeft, Vec4 color, std::string_view text)
{
    const Vec2 at = ToList(topLeft);
    // The end is passed because a string_view need not end in a null character.
    _list.AddText(font, size, ImVec2(at.x, at.y), ToColor(color), text.data(), text.data() + text.size());
}

void UiPainter::PushClip(const RectF& screenRect)
{
    // The rectangle's y is its lower edge: x 10, y 20, 100 by 50 has its top left at (10, 70) and
    // bottom right at (110, 20) before ToList. The final `true` intersects it with the clip
    // already in force, so nested clips can only shrink.
    const Vec2 topLeft = ToList({screenRect.x, screenRect.y + screenRect.height});
    const Vec2 bottomRight = ToList({screenRect.x + screenRect.width, screenRect.y});
    _list.PushClipRect(ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y), true);
}

void UiPainter::PopClip()
{
    _list.PopClipRect();
}

} // namespace engine

#include "Engine/Render/UiPainter.h"

#include "Engine/Render/ImageFill.h"
#include "Engine/UI/RectTransform.h"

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

void UiPainter::Fill(const RectTransform& rect, const ImageFill& fill, Vec4 color, unsigned texture, RectF uv)
{
    if (fill.rim.size() < 2 || color.w <= 0)
        return;
    const RectF local = rect.Rect();
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const auto vertex = [&](Vec2 fraction) {
        const Vec2 screen = ToList(rect.LocalToScreenPoint(local.Min() + fraction * local.Size()));
        // GL textures keep row 0 at the bottom like Texture2D, so v grows upwards as y does.
        const Vec2 texel = uv.Min() + fraction * uv.Size();
        _list.PrimWriteVtx(ImVec2(screen.x, screen.y), texture ? ImVec2(texel.x, texel.y) : white, ToColor(color));
    };
    if (texture)
        _list.PushTextureID(ToTextureId(texture));
    const int triangles = static_cast<int>(fill.rim.size()) - 1;
    _list.PrimReserve(triangles * 3, triangles * 3);
    for (int i = 0; i < triangles; ++i) {
        const auto base = static_cast<ImDrawIdx>(_list._VtxCurrentIdx);
        vertex(fill.centre);
        vertex(fill.rim[i]);
        vertex(fill.rim[i + 1]);
        _list.PrimWriteIdx(base);
        _list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
        _list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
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
    _list.AddText(font, size, ImVec2(at.x, at.y), ToColor(color), text.data(), text.data() + text.size());
}

void UiPainter::PushClip(const RectF& screenRect)
{
    const Vec2 topLeft = ToList({screenRect.x, screenRect.y + screenRect.height});
    const Vec2 bottomRight = ToList({screenRect.x + screenRect.width, screenRect.y});
    _list.PushClipRect(ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y), true);
}

void UiPainter::PopClip()
{
    _list.PopClipRect();
}

} // namespace engine

/*
 * Decides whether a screen point hits a UI rectangle, and turns a fill shape into coloured,
 * textured triangles for the draw list. Both go through the RectTransform of the same object: the
 * hit test asks it about the point, and drawing takes its local rectangle and screen matrix.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/ImageFill.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiDrawList.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

bool Graphic::HitTest(Vec2 screenPoint) const
{
    if (!raycastTarget || !IsActiveAndEnabled() || !GetRectTransform().ContainsScreenPoint(screenPoint))
        return false;
    // The walk starts at the graphic's own object, so a mask there cuts it too; a disabled mask
    // cuts nothing.
    for (const GameObject* node = &GetGameObject(); node != nullptr; node = node->Parent()) {
        const auto* mask = node->GetComponent<RectMask>();
        if (mask != nullptr && mask->IsActiveAndEnabled() && !mask->Contains(screenPoint))
            return false;
    }
    return true;
}

void Graphic::Awake()
{
    GetRectTransform();
}

void Graphic::AddFill(
    UiDrawList& list, const ImageFill& fill, std::shared_ptr<Texture2D> texture, const RectF& uv) const
{
    // A triangle needs two neighbouring rim points, and size() - 1 below would wrap around for an
    // empty rim.
    if (fill.rim.size() < 2)
        return;
    const RectTransform& rect = GetRectTransform();
    const RectF local = rect.Rect();
    // One matrix for the whole fan: the layout chain is brought up to date once, not per vertex.
    const Mat4 toScreen = rect.LocalToScreenMatrix();
    const auto vertex = [&](Vec2 fraction) {
        const Vec2 point = local.Min() + fraction * local.Size();
        return UiVertex {Vec2(toScreen * Vec4(point, 0, 1)), uv.Min() + fraction * uv.Size()};
    };
    std::vector<UiVertex> vertices;
    // Triangles share no vertices: 3 rim points make 2 triangles, so 6 vertices.
    vertices.reserve((fill.rim.size() - 1) * 3);
    for (std::size_t i = 0; i + 1 < fill.rim.size(); ++i) {
        vertices.push_back(vertex(fill.centre));
        vertices.push_back(vertex(fill.rim[i]));
        vertices.push_back(vertex(fill.rim[i + 1]));
    }
    list.Triangles(vertices, DrawnColor(), std::move(texture));
}

} // namespace engine

#include "Engine/UI/Canvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>

namespace engine {

void Canvas::SetScreenSize(int width, int height)
{
    _screenSize = Vec2(width, height);
    SyncLayout();
}

void Canvas::SetReferenceResolution(Vec2 resolution)
{
    _referenceResolution = resolution;
    SyncLayout();
}

void Canvas::SetMatchWidthOrHeight(float match)
{
    _match = glm::clamp(match, 0.0f, 1.0f);
    SyncLayout();
}

void Canvas::OnEnable()
{
    _endOfFrame = GetWorld().EndOfFramePhase().Subscribe([this] { GetRectTransform().LayOutChanges(); });
}

float Canvas::ScaleFactor() const
{
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0 || _screenSize.x <= 0 || _screenSize.y <= 0)
        return 1;
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric around 1.
    const float logWidth = std::log2(_screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(_screenSize.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

RectTransform& Canvas::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

void Canvas::SyncLayout()
{
    const float scale = ScaleFactor();
    GetTransform().SetLocalScale(Vec3(scale, scale, 1));
    GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    // The setters change nothing while the screen keeps its size; then only what changed
    // below is laid out.
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors(Vec2(0), Vec2(0));
    rect.SetPivot(Vec2(0.5f));
    rect.SetSizeDelta(_screenSize / scale);
    rect.SetAnchoredPosition(_screenSize * 0.5f);
    rect.LayOutChanges();
}

} // namespace engine

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/IUiDrawable.h"
#include "Engine/UI/RectF.h"

#include <memory>

namespace engine {

class RectTransform;
class Texture2D;
struct ImageFill;

// Something drawn in a UI rectangle; a raycast target of the event system when it is active,
// enabled and marked so.
class Graphic : public Component, public IUiDrawable {
public:
    Vec4 color {1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;
    // Whether the event system's ray at this screen point stops here: inside the rectangle
    // and inside every mask above it.
    bool HitTest(Vec2 screenPoint) const;

    // Multiplies the colour when drawn, leaving `color` as set (a pressed button's shade).
    void SetTint(Vec4 tint) { _tint = tint; }
    Vec4 Tint() const { return _tint; }
    Vec4 DrawnColor() const { return color * _tint; }

protected:
    void Awake() override;
    // The fan of `fill` over this rectangle, following its rotation and scale; `uv` maps the
    // rectangle into the texture.
    void AddFill(UiDrawList& list, const ImageFill& fill, std::shared_ptr<Texture2D> texture,
        const RectF& uv = {0, 0, 1, 1}) const;

private:
    Vec4 _tint {1, 1, 1, 1};
};

} // namespace engine

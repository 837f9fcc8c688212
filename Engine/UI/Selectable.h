#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"

namespace engine {

class Graphic;
class RectTransform;

// Base of the widgets a user operates. A pressed Selectable becomes the event system's
// selected object and shades its graphic while held; one that is not interactable still
// catches the pointer but does nothing.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // Shaded while pressed; the graphic on the widget's own object when unset.
    Ref<Graphic> targetGraphic;
    Vec4 pressedTint {0.75f, 0.75f, 0.75f, 1};

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Held down by the left button or a finger (for drawing the pressed look).
    bool IsPressed() const { return _pressed; }
    Graphic* TargetGraphic() const;
    RectTransform& GetRectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override { GetRectTransform(); }
    void OnDisable() override { SetPressed(false); }

private:
    void SetPressed(bool pressed);

    bool _pressed = false;
};

} // namespace engine

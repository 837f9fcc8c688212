#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"

namespace engine {

class RectTransform;

// Base of the widgets a user operates. A pressed Selectable becomes the event system's
// selected object; one that is not interactable still catches the pointer but does nothing.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Held down by the left button or a finger (for drawing the pressed look).
    bool IsPressed() const { return _pressed; }
    RectTransform& GetRectTransform() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override { GetRectTransform(); }
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

} // namespace engine

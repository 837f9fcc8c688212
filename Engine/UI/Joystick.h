#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"
#include "Engine/UI/IUiDrawable.h"

namespace engine {

class RectTransform;

// The on-screen stick. Its value is the finger's offset from the background's centre divided
// by the background's half size, kept inside the unit circle; magnitudes up to the dead zone
// read as 0. The handle follows the value; releasing returns both to the centre. One finger
// at a time: a second finger on the same stick is ignored. A part with no graphic of its own
// is drawn as a disc in the part's colour.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IUiDrawable {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background; // the joystick's own rectangle when unset
    Ref<RectTransform> handle; // a child of the background, anchored at its centre
    float handleRange = 1; // how far the handle travels, in background radii
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    // Snapping turns an axis into -1, 0 or 1; with both axes, by the direction's octant.
    bool snapX = false;
    bool snapY = false;
    Vec4 backgroundColor {1, 1, 1, 0.25f};
    Vec4 handleColor {1, 1, 1, 0.7f};

    float Horizontal() const { return snapX ? Snap(_input.x, true) : _input.x; }
    float Vertical() const { return snapY ? Snap(_input.y, false) : _input.y; }

    // A value from elsewhere (a game controller), taken as a finger's would be: axis options,
    // dead zone and the unit circle apply. Ignored while a finger holds the stick.
    void SetExternalInput(Vec2 value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Draw(UiDrawList& list) const override;

protected:
    void OnDisable() override { Release(); }

private:
    RectTransform& Background() const;
    Vec2 InputAt(Vec2 screenPoint) const;
    Vec2 Shaped(Vec2 input) const;
    float Snap(float value, bool horizontal) const;
    void Release();
    void MoveHandle() const;

    Vec2 _input {0, 0};
    bool _held = false;
    int _pointerId = 0;
};

} // namespace engine

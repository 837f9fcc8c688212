#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/KeyModifiers.h"
#include "Engine/UI/PointerButton.h"

namespace engine {

// One pointer (a mouse button or a finger) as the event system sees it; handed to every
// handler of that pointer's events. Positions are screen pixels, x right, y up.
struct PointerEventData {
    // Mouse buttons are pointers of their own; fingers use their finger id (>= 0).
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    int pointerId = kMouseLeftId;
    Vec2 position {0, 0};
    Vec2 delta {0, 0};
    Vec2 pressPosition {0, 0};
    PointerButton button = PointerButton::Left;
    Ref<GameObject> pointerPress; // the object that received the press
    Ref<GameObject> pointerEnter; // the topmost raycast target under the pointer
    Ref<GameObject> pointerDrag; // the object that receives the drag events
    Ref<GameObject> selectedObject; // the event system's selection when the event was sent
    bool dragging = false;
    bool eligibleForClick = false;
    // A press handler may clear this to receive drags from the first move (a joystick).
    bool useDragThreshold = true;
    Vec2 scrollDelta {0, 0};
    // The modifier keys held at the press, and at the release for a click (Shift+click).
    KeyModifiers modifiers;
};

} // namespace engine

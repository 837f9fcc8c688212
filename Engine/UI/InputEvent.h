#pragma once

#include "Engine/Core/Math.h"
#include "Engine/UI/GamepadState.h"
#include "Engine/UI/Key.h"
#include "Engine/UI/KeyModifiers.h"
#include "Engine/UI/PointerButton.h"

#include <string>

namespace engine {

// One platform input event, as queued for the event system. Positions are screen pixels
// (x right, y up, origin bottom-left).
struct InputEvent {
    enum class Type {
        MouseDown,
        MouseMove,
        MouseUp,
        Wheel,
        TouchBegan,
        TouchMoved,
        TouchEnded,
        Text,
        KeyDown,
        KeyUp,
        Gamepad,
        FileDrop // a file or folder dropped onto the window; its path in `text`
    };

    Type type = Type::MouseMove;
    Vec2 position {0, 0};
    PointerButton button = PointerButton::Left;
    int fingerId = 0;
    Vec2 wheel {0, 0}; // notches; y > 0 away from the user
    std::string text;
    Key key = Key::Unknown;
    KeyModifiers modifiers; // held at a key event, as the platform saw them
    GamepadState gamepad;
};

} // namespace engine

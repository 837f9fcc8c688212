#pragma once

#include "Engine/Core/Math.h"

namespace engine {

// The game controller in use, as the platform last read it. Sticks run -1..1 with x to the
// right and y up; triggers 0..1 (pulled).
struct GamepadState {
    bool connected = false;
    Vec2 leftStick {0, 0};
    Vec2 rightStick {0, 0};
    float leftTrigger = 0;
    float rightTrigger = 0;
    bool leftShoulder = false;
    bool rightShoulder = false;

    bool operator==(const GamepadState&) const = default;
};

} // namespace engine

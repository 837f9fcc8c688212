#pragma once

namespace engine {

// The keys the UI core and the screens act on; the platform maps everything else to Unknown.
enum class Key {
    Unknown,
    Backspace,
    Enter,
    Escape,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    LeftBracket,
    RightBracket,
    Space,
    Insert,
    Delete,
    F1,
    Tab,
    A,
    C,
    D,
    V,
    X,
    Y,
    Z,
    // Either of each pair of modifier keys.
    Control,
    Shift,
};

} // namespace engine

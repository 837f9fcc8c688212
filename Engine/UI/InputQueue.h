#pragma once

#include "Engine/UI/InputEvent.h"

#include <string>
#include <vector>

namespace engine {

// Input waiting for the next UI dispatch, in arrival order. The platform fills it from its
// event pump; tests fill it directly.
class InputQueue {
public:
    void MouseDown(Vec2 position, PointerButton button = PointerButton::Left);
    void MouseMove(Vec2 position);
    void MouseUp(Vec2 position, PointerButton button = PointerButton::Left);
    void Wheel(Vec2 notches);
    void TouchBegan(int fingerId, Vec2 position);
    void TouchMoved(int fingerId, Vec2 position);
    void TouchEnded(int fingerId, Vec2 position);
    void TextInput(std::string text);
    void FileDropped(std::string path);
    // A key going down (again, when it repeats) and coming up, with the modifiers held at that
    // moment.
    void KeyDown(Key key, KeyModifiers modifiers = {});
    void KeyUp(Key key, KeyModifiers modifiers = {});
    // The game controller's state changed (or it came or went).
    void Gamepad(const GamepadState& state);

    bool Empty() const { return _events.empty(); }
    // Hands out everything queued so far and empties the queue.
    std::vector<InputEvent> Drain();

private:
    void Push(InputEvent event) { _events.push_back(std::move(event)); }

    std::vector<InputEvent> _events;
};

} // namespace engine

/*
 * Turns each input call into an InputEvent and appends it to one vector, so events of different
 * kinds keep the order in which they arrived. Each method sets the type and the fields that type
 * uses, leaving the others as InputEvent initialises them. Drain hands the batch to the caller and
 * starts a new one.
 */
#include "Engine/UI/InputQueue.h"

#include <utility>

namespace engine {
namespace {

using Type = InputEvent::Type;

InputEvent Pointer(Type type, Vec2 position, PointerButton button = PointerButton::Left, int fingerId = 0)
{
    InputEvent event;
    event.type = type;
    event.position = position;
    event.button = button;
    event.fingerId = fingerId;
    return event;
}

} // namespace

void InputQueue::MouseDown(Vec2 position, PointerButton button)
{
    Push(Pointer(Type::MouseDown, position, button));
}

void InputQueue::MouseMove(Vec2 position)
{
    // The button and finger id are just Pointer's defaults here, Left and 0; a move does not say
    // that Left is held.
    Push(Pointer(Type::MouseMove, position));
}

void InputQueue::MouseUp(Vec2 position, PointerButton button)
{
    Push(Pointer(Type::MouseUp, position, button));
}

void InputQueue::Wheel(Vec2 notches)
{
    InputEvent event;
    event.type = Type::Wheel;
    event.wheel = notches;
    Push(std::move(event));
}

void InputQueue::TouchBegan(int fingerId, Vec2 position)
{
    Push(Pointer(Type::TouchBegan, position, PointerButton::Left, fingerId));
}

void InputQueue::TouchMoved(int fingerId, Vec2 position)
{
    Push(Pointer(Type::TouchMoved, position, PointerButton::Left, fingerId));
}

void InputQueue::TouchEnded(int fingerId, Vec2 position)
{
    Push(Pointer(Type::TouchEnded, position, PointerButton::Left, fingerId));
}

void InputQueue::TextInput(std::string text)
{
    InputEvent event;
    event.type = Type::Text;
    event.text = std::move(text);
    Push(std::move(event));
}

void InputQueue::FileDropped(std::string path)
{
    InputEvent event;
    event.type = Type::FileDrop;
    // A dropped path travels in the same field as typed text, so only the type tells the two
    // apart.
    event.text = std::move(path);
    Push(std::move(event));
}

void InputQueue::KeyDown(Key key, KeyModifiers modifiers)
{
    InputEvent event;
    event.type = Type::KeyDown;
    event.key = key;
    event.modifiers = modifiers;
    Push(std::move(event));
}

void InputQueue::KeyUp(Key key, KeyModifiers modifiers)
{
    InputEvent event;
    event.type = Type::KeyUp;
    event.key = key;
    event.modifiers = modifiers;
    Push(std::move(event));
}

void InputQueue::Gamepad(const GamepadState& state)
{
    InputEvent event;
    event.type = Type::Gamepad;
    event.gamepad = state;
    Push(std::move(event));
}

std::vector<InputEvent> InputQueue::Drain()
{
    // The vector is moved out, not copied, and an empty one takes its place; events pushed while
    // the caller walks the batch wait for the next Drain.
    return std::exchange(_events, {});
}

} // namespace engine

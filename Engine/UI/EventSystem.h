#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/InputQueue.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/TouchState.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Turns queued platform input into UI events, once per frame in the UI dispatch phase.
// A press goes to the topmost raycast target under the pointer and bubbles up to the first
// object that handles it; its release goes back to that object; a click follows when the
// release is still over the same handler and no drag of another object took over. Every
// mouse button and every finger is a pointer of its own. A key goes to the selected object, or
// the nearest parent of it that takes keys. It also keeps the frame's pointer state for
// widgets that poll it: a held left mouse button counts as one touch, and with real touches
// the first finger is the primary pointer. One per screen.
class EventSystem : public Component {
public:
    float dragThreshold = 10; // pixels from the press before a drag starts

    // The first live event system of the world, or null.
    static EventSystem* Current(const World& world);

    InputQueue& Input() { return _input; }

    Vec2 PointerPosition() const;
    int TouchCount() const;
    // Throws RangeError outside 0..TouchCount()-1.
    TouchState Touch(int index) const;

    // A key held now, or pressed at any moment of this frame's input (so a tap shorter than a
    // frame still counts once). A modifier also counts while a key pressed this frame reports it
    // held: a chord whose modifier is let go in the same instant as its key (X11 delivers the
    // release of a synthesised Ctrl before that of its Z) is still that chord.
    bool KeyHeld(Key key) const
    {
        return _keysDown.contains(key) || _keysPressed.contains(key) || _modifiersReported.contains(key);
    }
    // A key that went down during this frame's input; repeats do not count.
    bool KeyPressed(Key key) const { return _keysPressed.contains(key); }

    // The game controller in use, if any.
    const GamepadState& Gamepad() const { return _gamepad; }

    // A file or folder dropped onto the window, wherever the pointer is.
    EventSink<const std::string&> OnFileDropped() { return _onFileDropped; }

    GameObject* SelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);
    // True while the selected object takes typed text.
    bool WantsTextInput() const;

    // The topmost raycast target at a screen point: canvases by sorting order, within one
    // the last in depth-first order; null over nothing.
    GameObject* Raycast(Vec2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Process();
    void BeginFrame();
    void Handle(const InputEvent& event);
    void MoveMouse(Vec2 position);
    void PointerDown(int pointerId, Vec2 position, PointerButton button);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void BeginDrag(PointerEventData& data);
    void Scroll(Vec2 notches);
    // Down at this point of the frame's input, as a click in it sees them.
    KeyModifiers HeldModifiers() const;
    void UpdateSelection(GameObject* target);
    // Moves the pointer and refreshes what the event data says about the world.
    void Track(PointerEventData& data, Vec2 position);
    TouchState* FindTouch(int fingerId);

    InputQueue _input;
    Event<const std::string&> _onFileDropped {"OnFileDropped"};
    Connection _dispatch;
    std::map<int, PointerEventData> _pointers;
    std::vector<TouchState> _touches;
    Vec2 _mousePosition {0, 0};
    Vec2 _mouseDelta {0, 0};
    bool _mouseLeftHeld = false;
    Ref<GameObject> _selected;
    std::set<Key> _keysDown;
    std::set<Key> _keysPressed;
    std::set<Key> _modifiersReported;
    GamepadState _gamepad;
};

} // namespace engine

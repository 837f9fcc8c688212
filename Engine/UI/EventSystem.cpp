/*
 * Turns queued input into calls on handler components. Each dispatch phase, Process lays out the
 * canvases, clears the per-frame state and handles the events in the order they arrived. A press
 * opens a record under its pointer id, later moves and the release look that record up, and the
 * release removes it, so press, drag and click work on shared data. Mouse buttons and fingers take
 * the same path. The selected object, chosen by presses or set from outside, is where text and key
 * events start.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDeselectHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"
#include "Engine/UI/IScrollHandler.h"
#include "Engine/UI/ITextInputHandler.h"
#include "Engine/UI/Selectable.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Each button is a pointer with its own record, so two buttons can be held at once without mixing
// up their presses and drags.
int MousePointerId(PointerButton button)
{
    switch (button) {
    case PointerButton::Right:
        return PointerEventData::kMouseRightId;
    case PointerButton::Middle:
        return PointerEventData::kMouseMiddleId;
    case PointerButton::Left:
        break;
    }
    return PointerEventData::kMouseLeftId;
}

std::vector<Canvas*> CanvasesTopFirst(const World& world)
{
    std::vector<Canvas*> canvases = world.LiveComponents<Canvas>();
    // Of two canvases with the same order, the later one is drawn on top.
    std::reverse(canvases.begin(), canvases.end());
    // The sort must be stable to keep the reversed order among equals: A (5), B (0), C (0) become
    // C, B, A and then A, C, B.
    std::stable_sort(canvases.begin(), canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return canvases;
}

// Walks the drawing order backwards: later siblings and children before their parent.
GameObject* TopmostTarget(GameObject& node, Vec2 point)
{
    // Skips the whole subtree. Checking each node's own flag is enough, because the walk reaches a
    // node only through active parents.
    if (!node.ActiveSelf())
        return nullptr;
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = TopmostTarget(**it, point))
            return hit;
    // Tried only after all children have missed, and a miss here does not stop them from being
    // tested, so a child may be hit outside its parent's shape.
    for (const Graphic* graphic : node.GetComponents<Graphic>())
        if (graphic->HitTest(point))
            return &node;
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current(const World& world)
{
    const auto systems = world.LiveComponents<EventSystem>();
    return systems.empty() ? nullptr : systems.front();
}

Vec2 EventSystem::PointerPosition() const
{
    // While fingers are down the earliest one still held stands for the pointer; without any, the
    // last mouse position does.
    return _touches.empty() ? _mousePosition : _touches.front().position;
}

int EventSystem::TouchCount() const
{
    if (!_touches.empty())
        return static_cast<int>(_touches.size());
    // The held left button counts as a single touch, but only while no finger is down: two fingers
    // and the button give 2.
    return _mouseLeftHeld ? 1 : 0;
}

TouchState EventSystem::Touch(int index) const
{
    if (index < 0 || index >= TouchCount())
        throw RangeError("touch " + std::to_string(index) + " of " + std::to_string(TouchCount()));
    // An index that passed the range check with no fingers down can only be 0, the held left mouse
    // button.
    if (_touches.empty())
        return {PointerEventData::kMouseLeftId, _mousePosition, _mouseDelta};
    return _touches[static_cast<std::size_t>(index)];
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    GameObject* previous = _selected.Get();
    if (object == previous)
        return;
    // Stored before the callback, so code run from OnDeselect already finds the new selection in
    // place.
    _selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
}

bool EventSystem::WantsTextInput() const
{
    const GameObject* selected = _selected.Get();
    if (selected == nullptr)
        return false;
    const auto handlers = selected->GetComponents<ITextInputHandler>();
    return std::any_of(handlers.begin(), handlers.end(), [](const auto* h) { return h->WantsTextInput(); });
}

// The first canvas with a hit ends the search, so an upper canvas covers those below it wherever
// it has a target.
GameObject* EventSystem::Raycast(Vec2 screenPoint) const
{
    for (Canvas* canvas : CanvasesTopFirst(GetWorld()))
        if (GameObject* hit = TopmostTarget(canvas->GetGameObject(), screenPoint))
            return hit;
    return nullptr;
}

void EventSystem::OnEnable()
{
    // A re-enabled system starts without pointers; nothing pressed before gets a release.
    // (Cleared here rather than on disable: a handler may disable it in the middle of a dispatch.)
    _pointers.clear();
    _touches.clear();
    _mouseLeftHeld = false;
    _dispatch = GetWorld().UIDispatchPhase().Subscribe([this] { Process(); });
}

void EventSystem::OnDisable()
{
    _dispatch.Reset();
}

void EventSystem::Process()
{
    // Hit tests need rectangles laid out for the current screen size.
    for (Canvas* canvas : CanvasesTopFirst(GetWorld()))
        canvas->SyncLayout();
    // Comes before the events, so the presses and movement they record stay readable until the
    // next Process.
    BeginFrame();
    for (const InputEvent& event : _input.Drain()) {
        if (!IsActiveAndEnabled())
            break; // a handler switched the system off: the rest of the input is dropped
        Handle(event);
    }
}

// Clears only what describes one frame. Held keys, touches and positions carry over, as their
// releases may come many frames later.
void EventSystem::BeginFrame()
{
    _keysPressed.clear();
    _modifiersReported.clear();
    _mouseDelta = Vec2(0);
    for (TouchState& touch : _touches)
        touch.deltaPosition = Vec2(0);
}

void EventSystem::Handle(const InputEvent& event)
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case Type::MouseDown:
        MoveMouse(event.position);
        if (event.button == PointerButton::Left) {
            _mouseLeftHeld = true;
            // Drops the jump from the last known position to the press, which would otherwise show
            // up as movement of the simulated touch.
            _mouseDelta = Vec2(0);
        }
        PointerDown(MousePointerId(event.button), event.position, event.button);
        break;
    case Type::MouseMove:
        MoveMouse(event.position);
        // The event names no button, so each button's pointer is offered the move; PointerMove
        // ignores those without a press.
        for (PointerButton button : {PointerButton::Left, PointerButton::Right, PointerButton::Middle})
            PointerMove(MousePointerId(button), event.position);
        break;
    case Type::MouseUp:
        MoveMouse(event.position);
        if (event.button == PointerButton::Left)
            _mouseLeftHeld = false;
        PointerUp(MousePointerId(event.button), event.position);
        break;
    case Type::Wheel:
        Scroll(event.wheel);
        break;
    case Type::TouchBegan:
        // A repeated start for a finger still listed adds no second entry; PointerDown finishes
        // the earlier press.
        if (FindTouch(event.fingerId) == nullptr)
            _touches.push_back({event.fingerId, event.position, Vec2(0)});
        PointerDown(event.fingerId, event.position, PointerButton::Left);
        break;
    case Type::TouchMoved:
        if (TouchState* touch = FindTouch(event.fingerId)) {
            // Several moves in one frame add up: from 10 to 14 to 17 gives 7. The old position is
            // needed here, so it is replaced afterwards.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
        }
        PointerMove(event.fingerId, event.position);
        break;
    case Type::TouchEnded:
        // Removed before the release is dispatched, so handlers that ask for the touch count no
        // longer see this finger.
        std::erase_if(_touches, [&](const TouchState& touch) { return touch.fingerId == event.fingerId; });
        PointerUp(event.fingerId, event.position);
        break;
    case Type::Text:
        // Text goes to the selected object alone, while key presses below may climb to its
        // parents.
        ExecuteEvents::Execute<ITextInputHandler>(
            _selected.Get(), [&](ITextInputHandler& handler) { handler.OnTextInput(event.text); });
        break;
    case Type::Gamepad:
        _gamepad = event.gamepad;
        break;
    case Type::FileDrop:
        _onFileDropped.Raise(event.text);
        break;
    case Type::KeyUp:
        // _keysPressed is left alone, so a key tapped and released within one frame still counts
        // as pressed in it.
        _keysDown.erase(event.key);
        break;
    case Type::KeyDown:
        // insert reports false for a key already held, so key repeat is no new press. OnKeyDown
        // below is still called for every repeat.
        if (_keysDown.insert(event.key).second)
            _keysPressed.insert(event.key);
        // Modifiers sent along with a key are kept apart from _keysDown: these last until the next
        // BeginFrame, while a held key waits for its KeyUp.
        if (event.modifiers.control)
            _modifiersReported.insert(Key::Control);
        if (event.modifiers.shift)
            _modifiersReported.insert(Key::Shift);
        // Up from the selected object to the first that takes keys (a dialog around a button).
        ExecuteEvents::ExecuteHierarchy<ITextInputHandler>(
            _selected.Get(), [&](ITextInputHandler& handler) { handler.OnKeyDown(event.key); });
        break;
    }
}

void EventSystem::MoveMouse(Vec2 position)
{
    _mouseDelta += position - _mousePosition;
    _mousePosition = position;
}

void EventSystem::PointerDown(int pointerId, Vec2 position, PointerButton button)
{
    // A press whose release never came is finished first.
    if (_pointers.contains(pointerId))
        PointerUp(pointerId, position);
    PointerEventData& data = _pointers[pointerId];
    data.pointerId = pointerId;
    data.button = button;
    // Setting the position before Track makes the delta of a press zero.
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    data.modifiers = HeldModifiers();
    Track(data, position);
    GameObject* target = data.pointerEnter.Get();
    // Runs ahead of the press handlers, so the old selection hears OnDeselect before anything
    // hears OnPointerDown.
    UpdateSelection(target);
    // Track stored the selection as it was before UpdateSelection, so it is taken again.
    data.selectedObject = _selected;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    // An object that handles only clicks is remembered as pressed too; otherwise the release could
    // not match it and no click would come.
    data.pointerPress = pressed ? pressed : ExecuteEvents::FindHandler<IPointerClickHandler>(target);
    // Chosen once at the press, so a drag stays with its object after the pointer has left it.
    data.pointerDrag = ExecuteEvents::FindHandler<IDragHandler>(target);
}

void EventSystem::PointerMove(int pointerId, Vec2 position)
{
    const auto found = _pointers.find(pointerId);
    // A pointer that is not pressed has no record, so plain hovering ends here.
    if (found == _pointers.end())
        return;
    PointerEventData& data = found->second;
    Track(data, position);
    if (!data.pointerDrag)
        return;
    // Measured from the press, not from the last move, so slow movement adds up. With a threshold
    // of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!data.dragging && (!data.useDragThreshold || glm::length(position - data.pressPosition) >= dragThreshold))
        BeginDrag(data);
    // Tested separately so that the move that starts a drag also delivers its first OnDrag.
    if (data.dragging)
        ExecuteEvents::Execute<IDragHandler>(
            data.pointerDrag.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::BeginDrag(PointerEventData& data)
{
    data.dragging = true;
    GameObject* dragged = data.pointerDrag.Get();
    ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    // Another object took the gesture over: the press ends here and no click follows.
    GameObject* pressed = data.pointerPress.Get();
    // An object that is both pressed and dragged keeps its press and gets its OnPointerUp from
    // PointerUp.
    if (pressed != nullptr && pressed != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Keeps PointerUp from releasing the same object a second time.
        data.pointerPress = nullptr;
    }
}

void EventSystem::PointerUp(int pointerId, Vec2 position)
{
    const auto found = _pointers.find(pointerId);
    if (found == _pointers.end())
        return;
    // Works on a copy and removes the record before any handler runs, so a handler that changes
    // the pointers cannot pull the data away, and a new press under this id starts afresh.
    PointerEventData data = found->second;
    _pointers.erase(found);
    data.modifiers = HeldModifiers();
    // Looks up the target again, so the click test below uses what lies under the release, not
    // under the press.
    Track(data, position);
    GameObject* pressed = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    const GameObject* clickHandler = ExecuteEvents::FindHandler<IPointerClickHandler>(data.pointerEnter.Get());
    // Pressing a button and sliding off it gives a release but no click. The null test matters
    // because two missing objects would compare equal. The order is release, click, end of drag.
    if (pressed != nullptr && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(
            data.pointerDrag.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
}

KeyModifiers EventSystem::HeldModifiers() const
{
    return {_keysDown.contains(Key::Control), _keysDown.contains(Key::Shift)};
}

void EventSystem::Scroll(Vec2 notches)
{
    // A temporary record that never enters _pointers, so turning the wheel during a press leaves
    // that press untouched.
    PointerEventData data;
    data.scrollDelta = notches;
    Track(data, _mousePosition);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        data.pointerEnter.Get(), [&](IScrollHandler& handler) { handler.OnScroll(data); });
}

void EventSystem::UpdateSelection(GameObject* target)
{
    GameObject* owner = ExecuteEvents::FindHandler<Selectable>(target);
    const Selectable* selectable = owner ? owner->GetComponent<Selectable>() : nullptr;
    // A press on empty space or on a control that is not interactable clears the selection.
    SetSelectedGameObject(selectable != nullptr && selectable->IsInteractable() ? owner : nullptr);
}

void EventSystem::Track(PointerEventData& data, Vec2 position)
{
    // Needs the old position, so it comes before the update. The delta covers the time since this
    // pointer's last event, not the whole frame.
    data.delta = position - data.position;
    data.position = position;
    data.pointerEnter = Raycast(position);
    data.selectedObject = _selected;
}

TouchState* EventSystem::FindTouch(int fingerId)
{
    const auto found = std::find_if(
        _touches.begin(), _touches.end(), [&](const TouchState& touch) { return touch.fingerId == fingerId; });
    // Points into the vector, so it must not be kept once touches are added or removed.
    return found == _touches.end() ? nullptr : &*found;
}

} // namespace engine

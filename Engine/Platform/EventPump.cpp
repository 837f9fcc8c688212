/*
 * Drains SDL's pending events and turns them into calls on an InputQueue. Poll picks the target
 * queue and runs Handle on each event: a quit request is noted first, then the developer UI may
 * claim the event, and what is left goes to the mouse, touch, key or controller handler. Positions
 * are converted to drawable pixels with y up on the way. Controller events only change the stored
 * gamepad state, which Poll queues once after the loop if it differs. The handlers write through
 * _queue, which is set only while Poll runs, so they must not be called from elsewhere.
 */
#include "Engine/Platform/EventPump.h"

#include "Engine/Platform/ImGuiSdlBinding.h"
#include "Engine/Platform/Window.h"
#include "Engine/UI/InputQueue.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <set>

namespace engine {

namespace {

// Buttons other than these three, such as side buttons, give nullopt, and HandleMouse then drops
// the event.
std::optional<PointerButton> ButtonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return PointerButton::Left;
    case SDL_BUTTON_RIGHT:
        return PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
        return PointerButton::Middle;
    default:
        return std::nullopt;
    }
}

// Works on keycodes, which follow the keyboard layout: Key::Z is the key that types z, wherever it
// sits. Left and right variants share one Key, as do Return and the keypad's Enter. Whatever is
// not listed becomes Key::Unknown, which HandleKey drops.
Key KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_1:
        return Key::Digit1;
    case SDLK_2:
        return Key::Digit2;
    case SDLK_3:
        return Key::Digit3;
    case SDLK_4:
        return Key::Digit4;
    case SDLK_5:
        return Key::Digit5;
    case SDLK_6:
        return Key::Digit6;
    case SDLK_LEFTBRACKET:
        return Key::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return Key::RightBracket;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_F1:
        return Key::F1;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_a:
        return Key::A;
    case SDLK_c:
        return Key::C;
    case SDLK_d:
        return Key::D;
    case SDLK_v:
        return Key::V;
    case SDLK_x:
        return Key::X;
    case SDLK_y:
        return Key::Y;
    case SDLK_z:
        return Key::Z;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    default:
        return Key::Unknown;
    }
}

} // namespace

EventPump::EventPump(Window& window)
    : _window(window)
{
    // SDL also reports controllers that are already plugged in as added when this subsystem
    // starts, so the first Poll opens one through the same path as a later hotplug.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

EventPump::~EventPump()
{
    // The controller has to be closed while its subsystem is still running.
    if (_controller != nullptr)
        SDL_GameControllerClose(_controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool EventPump::Poll(InputQueue* queue)
{
    // Without a target the events are still drained, so quitting and Ctrl+F1 keep working.
    InputQueue discarded;
    // `discarded` lives on this call's stack, which is why _queue is cleared again before
    // returning.
    _queue = queue ? queue : &discarded;
    _quit = false;
    // Compared after the loop so that only the net change is told: ten stick motions in one poll
    // give one Gamepad call with the last values.
    const GamepadState before = _gamepad;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    if (_gamepad != before)
        _queue->Gamepad(_gamepad);
    _queue = nullptr;
    // Comes after the loop, so ImGui's new frame sees the events just passed to it.
    _window.DeveloperUi().NewFrame();
    return !_quit;
}

void EventPump::Handle(const SDL_Event& event)
{
    // Checked before the developer UI gets the event, so the overlay cannot swallow a quit
    // request.
    if (event.type == SDL_QUIT) {
        _quit = true;
        return;
    }
    // An event the overlay claims stops here, so a click on its panel does not also reach the
    // screen beneath.
    if (_window.DeveloperUi().ProcessEvent(event))
        return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        HandleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleTouch(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        HandleController(event);
        break;
    case SDL_TEXTINPUT:
        // Typed characters arrive here as UTF-8 with layout and Shift already applied, separately
        // from the key events.
        _queue->TextInput(event.text.text);
        break;
    case SDL_DROPFILE:
        // SDL hands over the path's memory with the event.
        _queue->FileDropped(event.drop.file);
        SDL_free(event.drop.file);
        break;
    default:
        break;
    }
}

void EventPump::HandleMouse(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEWHEEL) {
        // With a flipped (natural) wheel SDL reports the opposite sign; multiplying by -1 undoes
        // that, so a preciseY of -1 is queued as 1.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            _queue->Wheel(Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            _queue->MouseMove(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return;
    }
    const std::optional<PointerButton> button = ButtonOf(event.button.button);
    // Past this check `button` holds a value, so it may be dereferenced below.
    if (event.button.which == SDL_TOUCH_MOUSEID || !button)
        return;
    const Vec2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN)
        _queue->MouseDown(at, *button);
    else
        _queue->MouseUp(at, *button);
}

void EventPump::HandleTouch(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Vec2 at = FromNormalised(finger.x, finger.y);
    // Called once per event: on a lift it frees the id but still returns it, so TouchEnded carries
    // the same id as the finger's TouchBegan.
    const int id = FingerId(finger.fingerId, event.type == SDL_FINGERUP);
    if (event.type == SDL_FINGERDOWN)
        _queue->TouchBegan(id, at);
    else if (event.type == SDL_FINGERMOTION)
        _queue->TouchMoved(id, at);
    else
        _queue->TouchEnded(id, at);
}

void EventPump::HandleKey(const SDL_Event& event)
{
    const bool down = event.type == SDL_KEYDOWN;
    // Plain F1 is the screens' help; with Ctrl it is the developer's.
    if (event.key.keysym.sym == SDLK_F1 && (event.key.keysym.mod & KMOD_CTRL) != 0) {
        // Both press and release of Ctrl+F1 end in this branch and never reach the queue. Ignoring
        // repeats makes a held key toggle the overlay once.
        if (down && event.key.repeat == 0)
            _onToggleDeveloperOverlay.Raise();
        return;
    }
    const Key key = KeyOf(event.key.keysym.sym);
    if (key == Key::Unknown)
        return;
    const KeyModifiers modifiers {(event.key.keysym.mod & KMOD_CTRL) != 0, (event.key.keysym.mod & KMOD_SHIFT) != 0};
    // Auto-repeat is passed on as further KeyDown calls, with nothing to tell them from the first.
    if (down)
        _queue->KeyDown(key, modifiers);
    else
        _queue->KeyUp(key, modifiers);
}

void EventPump::HandleController(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device `which` is a device index, but later events carry an instance id, so
        // that id is looked up and kept for matching. While one controller is open, others are
        // ignored.
        if (_controller == nullptr && (_controller = SDL_GameControllerOpen(event.cdevice.which)) != nullptr) {
            _controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
            _gamepad = GamepadState {};
            _gamepad.connected = true;
        }
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Resetting the whole state also releases held sticks and shoulders, and Poll reports the
        // change.
        if (_controller != nullptr && event.cdevice.which == _controllerId) {
            SDL_GameControllerClose(_controller);
            _controller = nullptr;
            _controllerId = -1;
            _gamepad = GamepadState {};
        }
        return;
    }
    // Reading caxis is valid for button events too: both SDL structs start with type, timestamp
    // and which.
    if (_controller == nullptr || event.caxis.which != _controllerId)
        return;
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        // SDL's axis range is -32768 to 32767, so the lowest value would give about -1.00003
        // without the clamp.
        const float value = std::max(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            _gamepad.leftStick.x = value;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            _gamepad.leftStick.y = -value; // SDL's y points down
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            _gamepad.rightStick.x = value;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            _gamepad.rightStick.y = -value;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            _gamepad.leftTrigger = std::max(0.0f, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            _gamepad.rightTrigger = std::max(0.0f, value);
            break;
        default:
            break;
        }
        return;
    }
    // The other controller events have returned by now, so this is a button press or release. Only
    // the shoulders are tracked.
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
        _gamepad.leftShoulder = down;
    else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
        _gamepad.rightShoulder = down;
}

// Scales first, then flips y against the drawable height. With a 1280x800 window drawn at
// 2560x1600 the scale is 2, so (100, 50) becomes (200, 1600 - 100) = (200, 1500).
Vec2 EventPump::FromWindow(float x, float y) const
{
    const Vec2 scale = _window.PixelScale();
    return {x * scale.x, static_cast<float>(_window.DrawableSize().y) - y * scale.y};
}

// SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) on
// 2560x1600 becomes (640, 1200).
Vec2 EventPump::FromNormalised(float x, float y) const
{
    const Vec2 size(_window.DrawableSize());
    return {x * size.x, (1 - y) * size.y};
}

// A finger not yet known gets the smallest id not in use. With fingers 0 and 1 down, lifting 0
// frees it, and the next finger gets 0 while the other stays 1.
int EventPump::FingerId(std::int64_t sdlFinger, bool lifting)
{
    auto found = _fingers.find(sdlFinger);
    if (found == _fingers.end()) {
        std::set<int> used;
        for (const auto& entry : _fingers)
            used.insert(entry.second);
        int id = 0;
        while (used.contains(id))
            ++id;
        found = _fingers.emplace(sdlFinger, id).first;
    }
    // Copied out first, because erasing the entry invalidates `found`.
    const int id = found->second;
    if (lifting)
        _fingers.erase(found);
    return id;
}

} // namespace engine

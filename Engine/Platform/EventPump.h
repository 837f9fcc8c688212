#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/GamepadState.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

class InputQueue;
class Window;

// Moves SDL's pending events into the UI's input queue, converted to drawable pixels with
// y up. Mouse buttons and fingers stay apart: SDL's mouse events synthesised from touches
// are dropped, so a finger is never counted twice.
class EventPump {
public:
    // Game controllers are opened as they are plugged in; the first one in use drives the
    // UI's gamepad state.
    explicit EventPump(Window& window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Handles everything pending and starts the developer UI's input frame. UI input goes to
    // `queue` (the showing screen's event system), or nowhere without one. False when the user
    // asked to quit since the last poll: each request is told once, so the app may ask first
    // and go on.
    bool Poll(InputQueue* queue);
    bool QuitRequested() const { return _quit; }

    EventSink<> OnToggleDeveloperOverlay() { return _onToggleDeveloperOverlay; }

private:
    void Handle(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleTouch(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromNormalised(float x, float y) const;
    // Small stable ids for SDL's 64-bit finger ids, reused once a finger lifts.
    int FingerId(std::int64_t sdlFinger, bool lifting);

    Window& _window;
    InputQueue* _queue = nullptr;
    std::map<std::int64_t, int> _fingers;
    SDL_GameController* _controller = nullptr;
    std::int32_t _controllerId = -1;
    GamepadState _gamepad;
    bool _quit = false;
    Event<> _onToggleDeveloperOverlay {"OnToggleDeveloperOverlay"};
};

} // namespace engine

/*
 * Feeds hand-made SDL events to an EventPump and checks what comes out of the engine's InputQueue:
 * positions, ids, keys, modifiers, text, wheel steps, dropped paths and gamepad state. The events
 * go through SDL's own process-wide queue, then Poll translates them and Drain hands back the
 * results in order. That SDL queue is shared, so the fixture empties it before each test, and the
 * exact event counts depend on this. Two results bypass the InputQueue: the overlay toggle arrives
 * as a signal, and quitting shows in Poll's result and in QuitRequested().
 */
#include "Engine/Platform/EventPump.h"
#include "Engine/UI/InputQueue.h"
#include "tests/Engine/Platform/WindowFixture.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <vector>

using engine::InputEvent;
using engine::Vec2;
using Type = engine::InputEvent::Type;

namespace {

class EventPumpTest : public testing_support::WindowFixture {
protected:
    void SetUp() override
    {
        // The window has to exist before the pump, which is built on it.
        WindowFixture::SetUp();
        pump = std::make_unique<engine::EventPump>(*window);
        // Opening a window can make SDL queue events of its own; dropped here, they cannot add to
        // the counts the tests compare.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    std::vector<InputEvent> Pump(std::initializer_list<SDL_Event> events)
    {
        // SDL_PushEvent takes a non-const pointer and copies the event into SDL's queue, so a
        // loop-local copy is enough.
        for (SDL_Event event : events)
            SDL_PushEvent(&event);
        pump->Poll(&queue);
        // Draining after the poll means a second Pump returns only what happened since the first.
        // The gamepad test relies on this to show that an unchanged state queues nothing.
        return queue.Drain();
    }

    // Coordinates are SDL's: window pixels with y growing downwards. SDL_TOUCH_MOUSEID in `which`
    // marks a click that SDL made from a touch.
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event {};
        event.type = type;
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.which = which;
        return event;
    }

    // SDL gives finger positions as fractions of the window, 0 to 1 with y downwards, not as
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event {};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event KeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        return event;
    }

    engine::InputQueue queue;
    std::unique_ptr<engine::EventPump> pump;
};

} // namespace

TEST_F(EventPumpTest, MouseReachesTheQueueInPixelsWithYUp)
{
    // With a height of 240, y = 20 from the top becomes 220 from the bottom, and y = 0 becomes
    // 240. The X1 button is not passed on, so three clicks give two events.
    const auto events = Pump({Button(SDL_MOUSEBUTTONDOWN, 10, 20), Button(SDL_MOUSEBUTTONUP, 300, 0, SDL_BUTTON_RIGHT),
        Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_X1)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, Type::MouseDown);
    EXPECT_EQ(events[0].position, Vec2(10, kHeight - 20));
    EXPECT_EQ(events[0].button, engine::PointerButton::Left);
    EXPECT_EQ(events[1].type, Type::MouseUp);
    EXPECT_EQ(events[1].position, Vec2(300, kHeight));
    EXPECT_EQ(events[1].button, engine::PointerButton::Right);
}

TEST_F(EventPumpTest, FingersGetSmallIdsAndMouseCopiesOfTouchesAreDropped)
{
    const auto events = Pump({
        Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f),
        Button(SDL_MOUSEBUTTONDOWN, 160, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f),
        Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.5f),
        Finger(SDL_FINGERUP, 9001, 0.75f, 0.5f),
        Finger(SDL_FINGERDOWN, 5, 0, 0),
    });
    // For 320 x 240, the first finger at (0.5, 0.25) lands at 0.5 * 320 = 160 and (1 - 0.25) * 240
    // = 180. SDL's ids 9001 and 77 become 0 and 1. Six events go in and five come out, because the
    // mouse copy of the first touch is dropped.
    struct Expected {
        Type type;
        int finger;
        Vec2 position;
    } expected[] = {
        {Type::TouchBegan, 0, {160, 180}}, {Type::TouchBegan, 1, {32, 24}}, {Type::TouchMoved, 0, {240, 120}},
        {Type::TouchEnded, 0, {240, 120}}, {Type::TouchBegan, 0, {0, 240}}, // the lifted finger's id is free again
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].type) << i;
        EXPECT_EQ(events[i].fingerId, expected[i].finger) << i;
        EXPECT_NEAR(glm::distance(events[i].position, expected[i].position), 0, 1e-3f) << i;
    }
}

TEST_F(EventPumpTest, KeysTextAndWheel)
{
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xcb\x9a"); // the ring mark
    SDL_Event wheel {};
    wheel.type = SDL_MOUSEWHEEL;
    // Only preciseY is set, so the fraction can come from nowhere else. The flipped direction
    // reverses the sign: 1.5 must come out as -1.5.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    int toggles = 0;
    const auto connection = pump->OnToggleDeveloperOverlay().Subscribe([&] { ++toggles; });

    // Q is a key nothing acts on: not queued. F1 is the screens' help; Ctrl+F1 the inspector's.
    const auto events
        = Pump({KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_q), KeyDown(SDLK_F1, KMOD_RCTRL), KeyDown(SDLK_RCTRL),
            KeyDown(SDLK_LSHIFT), KeyDown(SDLK_z), KeyDown(SDLK_HOME), KeyDown(SDLK_v), KeyDown(SDLK_F1), text, wheel});
    // Eleven events go in; Q and Ctrl+F1 leave nothing in the queue, which makes nine.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].key, engine::Key::Backspace);
    // Either side's modifier is the one modifier key.
    EXPECT_EQ(events[1].key, engine::Key::Control);
    EXPECT_EQ(events[2].key, engine::Key::Shift);
    EXPECT_EQ(events[3].key, engine::Key::Z);
    EXPECT_EQ(events[4].key, engine::Key::Home);
    EXPECT_EQ(events[5].key, engine::Key::V);
    EXPECT_EQ(events[6].key, engine::Key::F1);
    // Right Ctrl and left Shift went down earlier in this batch and were never released, yet F1
    // reports no modifiers: they are taken from the key event itself, not tracked from earlier
    // presses.
    EXPECT_EQ(events[6].modifiers, engine::KeyModifiers {});
    EXPECT_EQ(events[7].text, "\xcb\x9a");
    EXPECT_EQ(events[8].type, Type::Wheel);
    EXPECT_EQ(events[8].wheel, Vec2(0, -1.5f));
    EXPECT_EQ(toggles, 1);
}

TEST_F(EventPumpTest, AKeyCarriesTheModifiersItsEventReports)
{
    // The expected pair is control, then shift. Num Lock, Caps Lock and Alt must not show up in
    // it, alone or next to a modifier that counts.
    const struct {
        Uint16 mod;
        engine::KeyModifiers modifiers;
    } cases[] = {
        {KMOD_NONE, {false, false}},
        {KMOD_LCTRL, {true, false}},
        {KMOD_RCTRL | KMOD_NUM, {true, false}},
        {KMOD_RSHIFT, {false, true}},
        {KMOD_LCTRL | KMOD_LSHIFT, {true, true}},
        {KMOD_CAPS | KMOD_ALT, {false, false}},
    };
    for (const auto& c : cases) {
        const auto events = Pump({KeyDown(SDLK_z, c.mod)});
        ASSERT_EQ(events.size(), 1u) << c.mod;
        EXPECT_EQ(events[0].modifiers, c.modifiers) << c.mod;
    }
}

TEST_F(EventPumpTest, AFileDroppedOnTheWindowReachesTheQueueWithItsPath)
{
    // SDL's drop events own a copy of the path, which the pump frees (the sanitizer build sees a leak otherwise).
    SDL_Event drop {};
    drop.type = SDL_DROPFILE;
    // The path comes from SDL's allocator because SDL_free is what releases it. Pushing the event
    // copies only the pointer, so the test must not free it as well.
    drop.drop.file = SDL_strdup("/home/ada/my motions/wave.kelo");
    const auto events = Pump({drop});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::FileDrop);
    EXPECT_EQ(events[0].text, "/home/ada/my motions/wave.kelo");
}

TEST_F(EventPumpTest, QuitEndsPolling)
{
    EXPECT_TRUE(pump->Poll(&queue));
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_Event click = Button(SDL_MOUSEBUTTONDOWN, 1, 1);
    SDL_PushEvent(&click);
    // There is no queue to put input in, and a click waits behind the quit; the quit must be
    // reported all the same.
    EXPECT_FALSE(pump->Poll(nullptr)) << "quits even while no screen takes input";
    EXPECT_TRUE(pump->QuitRequested());
    // A request the app declined (it asked first) is not told again.
    EXPECT_TRUE(pump->Poll(&queue));
    // The flag describes the latest poll, so one without a quit event clears it.
    EXPECT_FALSE(pump->QuitRequested());
}

namespace {

// A controller plugged in through SDL's virtual joystick, as SDL's game-controller API sees a
// real one.
int AttachVirtualController()
{
    SDL_VirtualJoystickDesc desc {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The counts cover SDL's whole controller layout, which lets the test use the SDL_CONTROLLER_
    // constants as joystick axis and button numbers.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

// The last gamepad state a pump handed over, if any.
std::optional<engine::GamepadState> LastGamepad(const std::vector<InputEvent>& events)
{
    // Stays empty when the events hold no gamepad state, so a caller can tell "no change" from a
    // state with everything at rest.
    std::optional<engine::GamepadState> state;
    for (const InputEvent& event : events)
        if (event.type == Type::Gamepad)
            state = event.gamepad;
    return state;
}

TEST_F(EventPumpTest, AHotPluggedControllersSticksTriggersAndShouldersReachTheQueue)
{
    // SDL drops a controller's input while none of its windows has the keyboard focus, and
    // nothing gives the test's window focus on a bare X server.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = AttachVirtualController();
    ASSERT_GE(device, 0) << SDL_GetError();
    // Moving a virtual axis or button needs an open joystick handle, so the test holds its own.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    // The controller was attached after SetUp, so this poll is the first chance to notice it. No
    // test event is needed; SDL supplies the device events.
    auto state = LastGamepad(Pump({}));
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->connected);

    // 16384 of 32767 is just over 0.5, hence the tolerance. SDL's stick y grows downwards, so
    // -32768 must read as +1 and 32767 as -1.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 16384), 0) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    state = LastGamepad(Pump({}));
    ASSERT_TRUE(state);
    EXPECT_NEAR(state->leftStick.x, 0.5f, 1e-3f);
    EXPECT_NEAR(state->leftStick.y, 1, 1e-3f) << "up is positive";
    EXPECT_NEAR(state->rightStick.y, -1, 1e-3f);
    EXPECT_NEAR(state->rightTrigger, 1, 1e-3f);
    EXPECT_NEAR(state->leftTrigger, 0, 1e-3f);
    EXPECT_TRUE(state->leftShoulder);
    EXPECT_FALSE(state->rightShoulder);
    // Nothing changed: nothing new is queued.
    EXPECT_FALSE(LastGamepad(Pump({})));

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    state = LastGamepad(Pump({}));
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, engine::GamepadState {}) << "unplugged: nothing held, not connected";
}

} // namespace

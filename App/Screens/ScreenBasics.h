#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

class BLEController;

// What every screen of the app starts with.
class ScreenBasics {
public:
    // The BLE link with its reconnector first, so it starts before any picker (on later
    // screens it removes itself and the first one carries on), then the event system and the
    // notice of a motion handed over by a later start. Returns the link that carries on.
    static BLEController& AddLinkAndInput(engine::World& world);
    // A button object's click loads the named screen.
    static void LoadsScreen(engine::GameObject& button, const std::string& screen);
};

} // namespace kelo

#pragma once

#include "App/UiFactory.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace kelo {

class BLEUIController;

// The robot link's controls for a screen's picker, in "Robot Link": "Connect Button" while
// no robot is connected ("Not Connected"), the robot's "Device Name" and "Disconnect Button"
// while one is ("Connected"), and "Bluetooth Off Button" when Bluetooth is not usable. Also
// the "Backend Banner" that says which backend is in use where it is not the plain one.
class LinkArea {
public:
    // `box` places the area: its width is the connected group's, its height a button's.
    static void Build(engine::GameObject& canvas, BLEUIController& picker, const UiFactory::Box& box);
    // The banner of the installed backend, hidden while it has none; its line goes to the
    // picker's backendBanner, which keeps it up to date. Built before the picker's panel,
    // which covers it.
    static engine::Text& BuildBanner(engine::GameObject& canvas, const UiFactory::Box& box);
};

} // namespace kelo

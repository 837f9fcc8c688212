#pragma once

#include "App/UiFactory.h"

namespace engine {
class GameObject;
}

namespace kelo {

class BLEUIController;

// The robot link's controls for a screen's picker, in "Robot Link": "Connect Button" while
// no robot is connected ("Not Connected"), the robot's "Device Name" and "Disconnect Button"
// while one is ("Connected"), and "Bluetooth Off Button" when Bluetooth is not usable. Also
// the "Simulated Banner" shown while the simulated robots stand in for Bluetooth.
class LinkArea {
public:
    // `box` places the area: its width is the connected group's, its height a button's.
    static void Build(engine::GameObject& canvas, BLEUIController& picker, const UiFactory::Box& box);
    // The installed backend's banner; nothing when it has none.
    static void BuildBanner(engine::GameObject& canvas, const UiFactory::Box& box);
};

} // namespace kelo

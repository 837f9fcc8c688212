#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

class BLEUIController;
class ControlShortcuts;

// A screen's device picker: the picker component on `host` and its list panel ("Device List
// Panel", hidden until shown) on a canvas of its own ("Picker Canvas") above the screen's.
class DevicePickerArea {
public:
    static constexpr const char* kPrompt = "Tap your robot to connect";

    static BLEUIController& Build(engine::World& world, engine::GameObject& host);
    // Hands Escape over to the screen's shortcuts: they close the list as they close their
    // other panels, ending its scan as its Close button does.
    static void CloseWith(BLEUIController& picker, ControlShortcuts& shortcuts);
};

} // namespace kelo

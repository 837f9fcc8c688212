#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

class BLEUIController;

// A screen's device picker: the picker component on `host` and its list panel ("Device List
// Panel", hidden until shown) on a canvas of its own ("Picker Canvas") above the screen's.
class DevicePickerArea {
public:
    static constexpr const char* kPrompt = "Tap your robot to connect";

    static BLEUIController& Build(engine::World& world, engine::GameObject& host);
};

} // namespace kelo

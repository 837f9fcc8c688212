#pragma once

namespace engine {
class World;
}

namespace kelo {

// The Control screen: the physics robot on its desk with a few blocks to pick up, driven by
// hand through four control layouts (angle or tip, sliders or joysticks), with the device
// picker, the speed and sound selectors, the status text, the orbit camera, the home-position
// panel with calibration and a confirmed factory reset, the motion recording strip along the
// bottom, and Back to the title. The world is in metres.
class ControlScreen {
public:
    static constexpr const char* kName = "Control";

    static void Build(engine::World& world);
};

} // namespace kelo

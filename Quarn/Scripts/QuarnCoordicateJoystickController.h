#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Joystick;
}

namespace kelo {

class IHandDrivenRobot;

// Coordinate mode with joysticks: up to 1 mm a frame on each of the tip's axes (x and y solved
// together, then z) and up to 1 degree a frame on the gripper, whatever the frame time.
class QuarnCoordicateJoystickController : public engine::Component {
public:
    engine::Ref<IHandDrivenRobot> motionController;
    engine::Ref<engine::Joystick> xystick;
    engine::Ref<engine::Joystick> zstick;
    engine::Ref<engine::Joystick> gripper;

    // One frame of the sticks' moving: each frame while the layout is shown, and from the game
    // controller while the panel holding it is folded away.
    void Drive();

protected:
    void Update() override { Drive(); }
};

} // namespace kelo

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <array>

namespace engine {
class Joystick;
}

namespace kelo {

class IHandDrivenRobot;

// Angle mode with joysticks: each stick's horizontal value turns its axis at the speed level's
// rate, scaled by the frame time. The wrist's and the gripper's sticks turn the other way.
class QuarnAngleJoystickController : public engine::Component {
public:
    engine::Ref<IHandDrivenRobot> motionController;
    engine::Ref<engine::Joystick> axis1, axis2, axis3, axis4, axis5, axis6;

    // One frame of the sticks' turning: each frame while the layout is shown, and from the game
    // controller while the panel holding it is folded away.
    void Drive();

protected:
    void Update() override { Drive(); }

private:
    static constexpr std::array<float, 6> _invert {1, 1, -1, -1, 1, 1};
};

} // namespace kelo

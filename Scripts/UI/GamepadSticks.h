#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class ControlLayer;
class ControlShortcuts;
class QuarnAngleJoystickController;
class QuarnCoordicateJoystickController;

// A game controller moves the on-screen joysticks of the joystick layout shown, so their input
// controllers apply it as a finger's. Angle layout: the left stick's x and y turn axes 1 and 2,
// the right stick's y and x axes 3 and 5, the triggers axis 4 (the right one closes the
// gripper) and the shoulder buttons axis 6. Tip layout: the left stick moves the tip in x and
// y, the right stick's y in z, the triggers the gripper. With the control panel folded away it
// drives the joystick layout that was shown, through that layout's controller, as if it were
// shown. Nothing moves while jogging is not allowed (a panel open, the control layer hidden) or
// a touch layout is shown.
class GamepadSticks : public engine::Component {
public:
    engine::Ref<ControlLayer> controlLayer;
    engine::Ref<ControlShortcuts> shortcuts;
    // The two joystick layouts' input controllers, holding the sticks this moves.
    engine::Ref<QuarnAngleJoystickController> angleSticks;
    engine::Ref<QuarnCoordicateJoystickController> tipSticks;

protected:
    void Update() override;

private:
    void CentreAll();

    // It moved the sticks last frame, so it centres them once it stops.
    bool _driving = false;
};

} // namespace kelo

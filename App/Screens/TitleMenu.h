#pragma once

#include "App/Screens/TitleScreen.h"

namespace kelo {

// The title screen's controls: title, menu to the other screens, view-change button, help
// panel, the small settings panel (speed, sound, playing the demo on the robot) and the device
// picker with the banner for the simulated robot.
class TitleMenu {
public:
    static void Build(engine::World& world, TitleScreen::Rig& rig);
};

} // namespace kelo

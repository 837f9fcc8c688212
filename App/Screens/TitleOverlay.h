#pragma once

#include "App/Screens/TitleScreen.h"

namespace kelo {

// The title screen's layer over the 3D view: the orbit drag area and the camera's work, the
// axis gauges with their lines and labels on the model; and the readouts for the menu's
// canvas: the world-axes indicator and the status text.
class TitleOverlay {
public:
    static void Build(engine::World& world, TitleScreen::Rig& rig);
    static void BuildReadouts(engine::GameObject& canvas, const TitleScreen::Rig& rig);
};

} // namespace kelo

#pragma once

#include "App/Screens/TitleScreen.h"

namespace kelo {

// The title screen's layer over the 3D view: the orbit drag area and the camera's work, the
// axis gauges with their lines, labels on the model, the world-axes indicator and the
// status text.
class TitleOverlay {
public:
    static void Build(engine::World& world, TitleScreen::Rig& rig);
};

} // namespace kelo

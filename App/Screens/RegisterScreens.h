#pragma once

#include "App/Screens/ScreenOptions.h"

namespace engine {
class World;
}

namespace kelo {

// Registers every screen of the app with the world: "Title", "Control", "BrickLoader" and
// "TimeAttack". Call once before loading the first screen.
void RegisterScreens(engine::World& world, const ScreenOptions& options = {});

} // namespace kelo

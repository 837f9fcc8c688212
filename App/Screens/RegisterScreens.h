#pragma once

namespace engine {
class World;
}

namespace kelo {

// Registers every screen of the app with the world: "Title", and "Control", "BrickLoader" and
// "TimeAttack" (a plain placeholder with a back button until each is built). Call once before
// loading the first screen.
void RegisterScreens(engine::World& world);

} // namespace kelo

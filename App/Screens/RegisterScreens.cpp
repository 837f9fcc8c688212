/*
 * Ties each screen's name to the function that builds it, so that screens can be loaded by name.
 */
#include "App/Screens/RegisterScreens.h"

#include "App/Screens/BrickLoaderScreen.h"
#include "App/Screens/ControlScreen.h"
#include "App/Screens/TimeAttackScreen.h"
#include "App/Screens/TitleScreen.h"
#include "Engine/Core/World.h"

namespace kelo {

void RegisterScreens(engine::World& world, const ScreenOptions& options)
{
    world.Screens().Register(TitleScreen::kName, TitleScreen::Build);
    world.Screens().Register(ControlScreen::kName, ControlScreen::Build);
    // The options are copied into the builder, because the caller's may be the default temporary,
    // gone before the screen is loaded.
    world.Screens().Register(
        BrickLoaderScreen::kName, [options](engine::World& target) { BrickLoaderScreen::Build(target, options); });
    world.Screens().Register(TimeAttackScreen::kName, TimeAttackScreen::Build);
}

} // namespace kelo

#include "App/Screens/RegisterScreens.h"

#include "App/Screens/BrickLoaderScreen.h"
#include "App/Screens/ControlScreen.h"
#include "App/Screens/PlaceholderScreen.h"
#include "App/Screens/TitleScreen.h"
#include "Engine/Core/World.h"

#include <string>

namespace kelo {
namespace {

void RegisterPlaceholder(engine::World& world, const std::string& name, const std::string& title)
{
    world.Screens().Register(name, [title](engine::World& target) { PlaceholderScreen::Build(target, title); });
}

} // namespace

void RegisterScreens(engine::World& world, const ScreenOptions& options)
{
    world.Screens().Register(TitleScreen::kName, TitleScreen::Build);
    world.Screens().Register(ControlScreen::kName, ControlScreen::Build);
    world.Screens().Register(
        BrickLoaderScreen::kName, [options](engine::World& target) { BrickLoaderScreen::Build(target, options); });
    RegisterPlaceholder(world, "TimeAttack", "Time Attack");
}

} // namespace kelo

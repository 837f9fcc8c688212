#include "App/Screens/ScreenBasics.h"

#include "App/Screens/Parts/HandOverNotice.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/RobotReconnector.h"
#include "Scripts/UI/SceneLoader.h"

namespace kelo {

BLEController& ScreenBasics::AddLinkAndInput(engine::World& world)
{
    engine::GameObject& link = world.CreateObject("BLE Link");
    BLEController& created = link.AddComponent<BLEController>();
    link.AddComponent<RobotReconnector>();
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    HandOverNotice::Build(world);
    // A link from an earlier screen is in the world's slot already; this one wakes (and takes
    // the slot, or removes itself) once the layout is built.
    BLEController* carried = BLEController::Of(world);
    return carried != nullptr ? *carried : created;
}

void ScreenBasics::LoadsScreen(engine::GameObject& button, const std::string& screen)
{
    auto& loader = button.AddComponent<SceneLoader>();
    loader.sceneName = screen;
    // The object must already carry a Button, as the lookup is used unchecked. Each call adds
    // another loader and listener, so call it once per button.
    button.GetComponent<engine::Button>()->OnClick().AddListener(engine::Bind(loader, &SceneLoader::LoadScene));
}

} // namespace kelo

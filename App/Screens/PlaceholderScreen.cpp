#include "App/Screens/PlaceholderScreen.h"

#include "App/Screens/ScreenBasics.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace kelo {

void PlaceholderScreen::Build(engine::World& world, const std::string& title)
{
    ScreenBasics::AddLinkAndInput(world);
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Canvas").GetGameObject();
    engine::GameObject& background = UiFactory::Fill(canvas, "Background");
    background.AddComponent<engine::Image>().color = Theme::kPanel;
    // Title and note hang from the same anchor, the note 60 units lower, so they keep their
    // spacing at any window size.
    UiFactory::Label(background, "Title", {{0.5f, 0.6f}, {0, 0}, {900, 60}}, title, Theme::kTitleSize).alignment
        = engine::TextAnchor::MiddleCenter;
    UiFactory::Label(
        background, "Note", {{0.5f, 0.6f}, {0, -60}, {900, 30}}, "This screen is coming soon.", Theme::kBodySize)
        .alignment
        = engine::TextAnchor::MiddleCenter;
    engine::Button& back = UiFactory::MakeButton(
        background, "Back", {{0.5f, 0.35f}, {0, 0}, {220, 56}}, "Back", nullptr, Theme::kButton);
    // The button was made without an action; its click is attached here, and the name has to match
    // a registered screen.
    ScreenBasics::LoadsScreen(back.GetGameObject(), "Title");
}

} // namespace kelo

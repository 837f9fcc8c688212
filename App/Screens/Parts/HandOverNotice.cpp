/*
 * Builds a strip at the top of the window with a message and two buttons, and wires it to the
 * HandedOverMotions component. The message starts empty, and the component is given the notice,
 * the text and the Open button to work with.
 */
#include "App/Screens/Parts/HandOverNotice.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/HandedOverMotions.h"

namespace kelo {
namespace {

constexpr engine::Vec2 kSize {760, 120};
// Over the 3D view and the screen's texts, which would show through the panels' own colour.

} // namespace

void HandOverNotice::Build(engine::World& world)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Hand Over Canvas", Theme::Layer::Modal).GetGameObject();
    // Sits on the canvas and not on the notice, so switching the notice off leaves the component's
    // own object on.
    auto& receiver = canvas.AddComponent<HandedOverMotions>();
    engine::GameObject& notice
        = UiFactory::Panel(canvas, "Hand Over Notice", {{0.5f, 1}, {0, -80}, kSize, {0.5f, 1}}, Theme::kPanelOpaque)
              .GetGameObject();
    // Ends 56 units down; the buttons start at 60, since 120 - 12 - 48 = 60.
    engine::Text& message = UiFactory::Label(
        notice, "Hand Over Message", {{0, 1}, {20, -12}, {kSize.x - 40, 44}, {0, 1}}, "", Theme::kBodySize);
    message.alignment = engine::TextAnchor::MiddleLeft;
    // Close takes 16 to 166 units from the right edge, so 180 leaves a gap of 14.
    engine::Button& open
        = UiFactory::MakeButton(notice, "Hand Over Open Button", {{1, 0}, {-180, 12}, {150, 48}, {1, 0}}, "Open",
            engine::Bind(receiver, &HandedOverMotions::OpenImported), Theme::kButton);
    UiFactory::MakeButton(notice, "Hand Over Close Button", {{1, 0}, {-16, 12}, {150, 48}, {1, 0}}, "Close",
        engine::Bind(receiver, &HandedOverMotions::Dismiss), Theme::kButtonQuiet);
    receiver.notice = notice;
    receiver.message = message;
    receiver.openButton = open.GetGameObject();
}

} // namespace kelo

#include "App/Screens/Parts/HelpPanel.h"

#include "App/AppFolders.h"
#include "App/AppInfo.h"
#include "App/Theme.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/HelpShortcuts.h"

#include <algorithm>
#include <utility>

namespace kelo {
namespace {

// The canvas is at least 1168 units wide (4:3) and 759 high (16:9) on the windows we support;
// the panel's height follows its text.
constexpr float kPanelWidth = 940;
constexpr int kFontSize = Theme::kBodySize + 2;
// A line of text takes the font's size.
constexpr float kLineHeight = kFontSize;
constexpr float kTextTop = 64;
// The Close button's height and its margins: the text ends above it.
constexpr float kCloseArea = 96;

engine::GameObject& BuildPanel(engine::World& world)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Help Canvas", Theme::Layer::Modal).GetGameObject();
    // The dimmed backdrop catches every click meant for the screen behind.
    engine::GameObject& panel = UiFactory::Fill(canvas, "Help Panel");
    panel.AddComponent<engine::Image>().color = Theme::kBackdrop;
    engine::GameObject& body
        = UiFactory::Panel(panel, "Help Body", {{0.5f, 0.5f}, {0, 0}, {kPanelWidth, 400}}, Theme::kPanelOpaque)
              .GetGameObject();
    engine::Text& title = UiFactory::Label(
        body, "Help Title", {{0, 1}, {24, -16}, {kPanelWidth - 48, 40}, {0, 1}}, "Help", Theme::kTitleSize - 12);
    title.bold = true;
    UiFactory::Label(body, "Help Text", {{0, 1}, {24, -kTextTop}, {kPanelWidth - 48, 100}, {0, 1}}, "", kFontSize)
        .alignment
        = engine::TextAnchor::UpperLeft;
    UiFactory::MakeButton(
        body, "Help Close Button", {{0.5f, 0}, {0, 20}, {200, 52}, {0.5f, 0}}, "Close",
        [self = engine::Ref<engine::GameObject>(panel)] {
            if (engine::GameObject* target = self.Get())
                target->SetActive(false);
        },
        Theme::kButton);
    panel.SetActive(false);
    return panel;
}

} // namespace

const char* const HelpPanel::kDrivingHelp
    = "  Drag over the view to turn the camera; pinch or use the wheel to zoom. Change view glides to\n"
      "  the next of four viewpoints.\n"
      "  The panel drives the robot: sliders (drag right to raise a value) or joysticks, axis by axis\n"
      "  or by the arm's tip in millimetres; a game controller's sticks move the joysticks. The gripper\n"
      "  closes to the left on every slider and stick.\n"
      "  Keys: 1-6 pick an axis and the arrows turn it (in tip mode they move the tip, Page Up/Down its\n"
      "  height), [ opens and ] closes the gripper, Escape closes the topmost panel.\n"
      "  Connect robot lists the robots nearby (names beginning with KELO:); tap one.\n";

engine::GameObject& HelpPanel::Build(engine::GameObject& canvas, const UiFactory::Box& button, std::string screenHelp)
{
    engine::World& world = canvas.GetWorld();
    engine::GameObject& panel = BuildPanel(world);
    const auto show = [self = engine::Ref<engine::GameObject>(panel), screenHelp = std::move(screenHelp)] {
        if (engine::GameObject* target = self.Get())
            Show(*target, screenHelp);
    };
    UiFactory::MakeButton(canvas, "Help Button", button, "Help", show, Theme::kButtonQuiet);
    auto& keys = world.CreateObject("Help Shortcuts").AddComponent<HelpShortcuts>();
    keys.panel = panel;
    keys.show = show;
    return panel;
}

void HelpPanel::Show(engine::GameObject& panel, const std::string& screenHelp)
{
    engine::GameObject& body = *panel.Find("Help Body");
    engine::GameObject& label = *body.Find("Help Text");
    std::string text = Text(screenHelp);
    // Lines are broken by hand, short enough for the width: the count tells the height.
    const float textHeight = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1) * kLineHeight;
    engine::RectTransform::Of(label).SetSizeDelta({kPanelWidth - 48, textHeight});
    engine::RectTransform::Of(body).SetSizeDelta({kPanelWidth, kTextTop + textHeight + kCloseArea});
    label.GetComponent<engine::Text>()->SetText(std::move(text));
    panel.SetActive(true);
}

std::string HelpPanel::Text(const std::string& screenHelp)
{
    return std::string(AppInfo::kName) + " " + AppInfo::kVersion + "\n\nThis screen\n" + screenHelp
        + "\n"
          "Everywhere\n"
          "  F1 opens this help and Escape closes it; Ctrl+F1 shows the object inspector.\n"
          "\n"
          "Your files\n"
        + AppFolders::Lines("  ", false);
}

} // namespace kelo

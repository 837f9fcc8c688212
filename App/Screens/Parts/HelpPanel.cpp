#include "App/Screens/Parts/HelpPanel.h"

#include "App/AppFolders.h"
#include "App/AppInfo.h"
#include "App/Theme.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/HelpShortcuts.h"

#include <algorithm>
#include <cmath>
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
// Kept free above and below the panel.
constexpr float kWindowMargin = 8;

struct Built {
    engine::GameObject& panel;
    engine::GameObject& body;
    engine::Text& text;
};

Built BuildPanel(engine::World& world, engine::Ref<ControlShortcuts> shortcuts)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Help Canvas", Theme::Layer::Modal).GetGameObject();
    const UiFactory::Modal modal = UiFactory::ModalPanel(canvas,
        {"Help Panel", "Help Body", {kPanelWidth, 400}, "Help Close Button", {{0.5f, 0}, {0, 20}, {200, 52}, {0.5f, 0}},
            "Close", Theme::kButton},
        nullptr, shortcuts);
    engine::Text& title = UiFactory::Label(
        modal.body, "Help Title", {{0, 1}, {24, -16}, {kPanelWidth - 48, 40}, {0, 1}}, "Help", Theme::kTitleSize - 12);
    title.bold = true;
    engine::Text& text = UiFactory::Label(
        modal.body, "Help Text", {{0, 1}, {24, -kTextTop}, {kPanelWidth - 48, 100}, {0, 1}}, "", kFontSize);
    text.alignment = engine::TextAnchor::UpperLeft;
    modal.panel.SetActive(false);
    return {modal.panel, modal.body, text};
}

// Fills in the folders of the world's paths as they are now and shows the panel.
void Show(const Built& help, const std::string& screenHelp)
{
    std::string text = HelpPanel::Text(screenHelp, engine::DataPaths::Of(help.panel.GetWorld()));
    // Lines are broken by hand, short enough for the width: the count tells the height. A text
    // taller than the window leaves room for is set smaller, its lines then shorter too.
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float room = engine::RectTransform::Of(help.panel).Height() - 2 * kWindowMargin - kTextTop - kCloseArea;
    const float lineHeight = std::min(kLineHeight, std::floor(room / lines));
    help.text.fontSize = static_cast<int>(lineHeight);
    const float textHeight = lines * lineHeight;
    engine::RectTransform::Of(help.text.GetGameObject()).SetSizeDelta({kPanelWidth - 48, textHeight});
    engine::RectTransform::Of(help.body).SetSizeDelta({kPanelWidth, kTextTop + textHeight + kCloseArea});
    help.text.SetText(std::move(text));
    help.panel.SetActive(true);
}

} // namespace

const char* const HelpPanel::kDrivingHelp
    = "  Drag over the view to turn the camera; pinch or use the wheel to zoom. Change view glides to\n"
      "  the next of four viewpoints.\n"
      "  The panel drives the robot: sliders (drag right to raise a value) or joysticks, axis by axis\n"
      "  or by the arm's tip in millimetres; a game controller's sticks move the joysticks. The gripper\n"
      "  closes to the left on every control. Tab or Hide the controls folds the panel away and back.\n"
      "  Keys: 1-6 pick an axis and the arrows turn it (in tip mode they move the tip, Page Up/Down its\n"
      "  height), [ opens and ] closes the gripper, Escape closes the topmost panel.\n"
      "  Connect robot lists the robots nearby (names beginning with KELO:); tap one.\n";

engine::Button& HelpPanel::Build(engine::GameObject& canvas, const UiFactory::Box& button, std::string screenHelp,
    engine::Ref<ControlShortcuts> shortcuts)
{
    engine::World& world = canvas.GetWorld();
    const Built help = BuildPanel(world, shortcuts);
    const auto show
        = [panel = engine::Ref<engine::GameObject>(help.panel), body = engine::Ref<engine::GameObject>(help.body),
              text = engine::Ref<engine::Text>(help.text), screenHelp = std::move(screenHelp)] {
              if (panel && body && text)
                  Show({*panel, *body, *text}, screenHelp);
          };
    engine::Button& opener = UiFactory::MakeButton(canvas, "Help Button", button, "Help", show, Theme::kButtonQuiet);
    auto& keys = world.CreateObject("Help Shortcuts").AddComponent<HelpShortcuts>();
    keys.panel = help.panel;
    keys.show = show;
    return opener;
}

std::string HelpPanel::Text(const std::string& screenHelp, const engine::DataPaths& paths)
{
    return std::string(AppInfo::kName) + " " + AppInfo::kVersion + "\n\nThis screen\n" + screenHelp
        + "\n"
          "Everywhere\n"
          "  F1 opens this help and Escape closes it; Ctrl+F1 shows the object inspector.\n"
          "\n"
          "Your files\n"
        + AppFolders::Lines(paths, "  ", false);
}

} // namespace kelo

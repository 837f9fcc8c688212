#include "App/Screens/Parts/HelpPanel.h"

#include "App/AppFolders.h"
#include "App/AppInfo.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace kelo {
namespace {

// Above the menu and the device picker.
constexpr int kSortingOrder = 3;
constexpr engine::Vec2 kPanelSize {800, 600};
// Text over the moving robot would be hard to read.
constexpr engine::Vec4 kOpaquePanel {Theme::kPanel.x, Theme::kPanel.y, Theme::kPanel.z, 1};

} // namespace

engine::GameObject& HelpPanel::Build(engine::World& world)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Help Canvas", kSortingOrder).GetGameObject();
    // The dimmed backdrop catches every click meant for the screen behind.
    engine::GameObject& panel = UiFactory::Fill(canvas, "Help Panel");
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
    engine::GameObject& body
        = UiFactory::Panel(panel, "Help Body", {{0.5f, 0.5f}, {0, 0}, kPanelSize}, kOpaquePanel).GetGameObject();
    engine::Text& title = UiFactory::Label(
        body, "Help Title", {{0, 1}, {24, -16}, {kPanelSize.x - 48, 40}, {0, 1}}, "Help", Theme::kTitleSize - 12);
    title.bold = true;
    UiFactory::Label(body, "Help Text", {{0, 1}, {24, -64}, {kPanelSize.x - 48, kPanelSize.y - 150}, {0, 1}}, "",
        Theme::kBodySize + 2)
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

void HelpPanel::Show(engine::GameObject& panel)
{
    panel.Find("Help Body/Help Text")->GetComponent<engine::Text>()->SetText(Text());
    panel.SetActive(true);
}

std::string HelpPanel::Text()
{
    return std::string(AppInfo::kName) + " " + AppInfo::kVersion
        + "\n\n"
          "Screens\n"
          "  Title: the robot model plays a demo; the gauges show its arm's angles.\n"
          "  Control: drive the robot axis by axis or by its tip; record motions and play them.\n"
          "  Brick Loader: a game: load the bricks onto the loading place against the clock.\n"
          "  Time Attack: a game: race a countdown of 30 to 300 seconds.\n"
          "\n"
          "Controls\n"
          "  Drag over the view to turn the camera; pinch or use the wheel to zoom.\n"
          "  Change view glides to the next of four viewpoints.\n"
          "  Connect robot lists the robots nearby (names beginning with KELO:); tap one.\n"
          "  Play demo on robot sends the title's demo to a connected robot.\n"
          "  Control keys: 1-6 pick an axis, arrows turn it (or move the tip in tip mode, Page\n"
          "  Up/Down for its height), [ opens and ] closes the gripper, Escape closes a panel.\n"
          "  Recording keys: Space plays or stops, Insert adds a scene, Delete removes the selected\n"
          "  card, Ctrl+Left/Right select a card, Ctrl+D duplicates it, Escape unselects it, Ctrl+Z\n"
          "  undoes, Ctrl+Shift+Z or Ctrl+Y redoes.\n"
          "  Motions lists your motions: new, open, rename, duplicate, delete (kept 30 days in\n"
          "  the trash), export or import as one .kelo file (or a folder); drop one on the window.\n"
          "  F1 shows the object inspector.\n"
          "\n"
          "Your files\n"
        + AppFolders::Lines("  ", false);
}

} // namespace kelo

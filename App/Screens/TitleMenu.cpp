/*
 * Builds the title screen's menu canvas and wires its controls to the rig that TitleScreen has
 * filled. Small helpers lay out the heading, the buttons to the other screens, the view and help
 * buttons and the settings; Build calls them and adds the readouts, the device picker and the link
 * controls between. Two objects made on the way are shared: the shortcuts, which the panels are
 * given so that Escape can close them, and the picker, which the link area and the demo toggle
 * use. Both must exist before the steps that take them.
 */
#include "App/Screens/TitleMenu.h"

#include "App/AppInfo.h"
#include "App/Screens/Parts/DevicePickerArea.h"
#include "App/Screens/Parts/HelpPanel.h"
#include "App/Screens/Parts/LinkArea.h"
#include "App/Screens/Parts/LinkPanel.h"
#include "App/Screens/Parts/SpeedSoundPanel.h"
#include "App/Screens/Parts/StatusReadouts.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Scripts/UI/BLEUIController.h"
#include "Scripts/UI/CameraView.h"
#include "Scripts/UI/ControlShortcuts.h"

namespace kelo {
namespace {

using Box = UiFactory::Box;

void BuildTitle(engine::GameObject& canvas)
{
    engine::Text& title
        = UiFactory::Label(canvas, "Title", {{0, 1}, {24, -20}, {380, 52}, {0, 1}}, AppInfo::kName, Theme::kTitleSize);
    title.bold = true;
    title.color = Theme::kTextDark;
    UiFactory::Label(
        canvas, "Subtitle", {{0, 1}, {26, -74}, {380, 26}, {0, 1}}, "Tesk arm and Morv module", Theme::kBodySize)
        .color
        = Theme::kTextDark;
}

// Each entry becomes a button whose click loads a screen. The third field must match a name
// registered by RegisterScreens; the caption can change freely.
void BuildMenu(engine::GameObject& canvas)
{
    struct Entry {
        const char* name;
        const char* caption;
        const char* screen;
    };
    const Entry entries[] = {
        {"Control Button", "Control", "Control"},
        {"Brick Loader Button", "Brick Loader", "BrickLoader"},
        {"Time Attack Button", "Time Attack", "TimeAttack"},
    };
    // Narrow enough to leave the settings panel and the view buttons their corners on a 4:3 window.
    float x = -190;
    // The centres run -190, 0, 190. At 180 units wide the buttons stand 10 apart and the row
    // covers -280 to 280. Another entry would extend it to the right only, so the first x would
    // have to move as well.
    for (const Entry& entry : entries) {
        engine::Button& button = UiFactory::MakeButton(
            canvas, entry.name, {{0.5f, 0}, {x, 24}, {180, 56}, {0.5f, 0}}, entry.caption, nullptr, Theme::kButton);
        ScreenBasics::LoadsScreen(button.GetGameObject(), entry.screen);
        x += 190;
    }
}

// Takes the camera view from the rig, so the orbit controls must be built before the menu.
void BuildViewAndHelp(
    engine::GameObject& canvas, const TitleScreen::Rig& rig, const engine::Ref<ControlShortcuts>& shortcuts)
{
    // Stands above the help button, which reaches from 28 to 76 units over the bottom edge;
    // starting at 88 leaves 12 between them.
    UiFactory::MakeButton(canvas, "View Button", {{1, 0}, {-24, 88}, {150, 48}, {1, 0}}, "Change view",
        engine::Bind(rig.cameraView, &CameraView::OnCameraViewChangeButtonClicked), Theme::kButtonQuiet);
    HelpPanel::Build(canvas, {{1, 0}, {-24, 28}, {150, 48}, {1, 0}},
        "  The robot model plays a demo; the gauges show its arm's angles.\n"
        "  Control drives the robot axis by axis or by its tip, and records motions and plays them.\n"
        "  Brick Loader is a game: load the bricks onto the loading place against the clock.\n"
        "  Time Attack is a game: race a countdown of 30 to 300 seconds.\n"
        "  Drag over the view to turn the camera; pinch or use the wheel to zoom.\n"
        "  Change view glides to the next of four viewpoints.\n"
        "  Connect robot lists the robots nearby (names beginning with KELO:); tap one.\n"
            + std::string(LinkPanel::kHelp) + "  Play demo on robot sends the demo to a connected robot.\n",
        shortcuts);
}

// The panel's box is given a height of 0 because SpeedSoundPanel sets the height from its rows,
// including the toggle added here.
void BuildSettings(engine::GameObject& canvas, const TitleScreen::Rig& rig, const engine::Ref<BLEUIController>& picker)
{
    // The intro motion sets the speed and the sound; the user's own choices are the Control
    // screen's.
    engine::GameObject& panel = SpeedSoundPanel::Build(
        canvas, rig.robot.Required(), SpeedSoundPanel::Use::ShowsDemo, {{0, 0}, {16, 16}, {250, 0}, {0, 0}});
    // The row comes from the panel's own helper, which places it below the selectors and lets the
    // panel grow upward from its corner.
    engine::Toggle& demo = SpeedSoundPanel::AddToggle(panel, "Play Demo Toggle", "Play demo on robot");
    // Only while this is on does the demo reach a connected robot.
    demo.OnValueChanged().AddListener([device = rig.device, picker](bool on) {
        // The listener outlives this function, so it holds copies of the two references. The
        // device is looked up at each change and skipped if it is gone. Switching on gives it the
        // picker as its packet link; switching off puts an empty link in its place.
        if (QuarnDeviceController* target = device.Get())
            target->bleUIController = on ? engine::Ref<IPacketLink>(picker.Get()) : engine::Ref<IPacketLink>();
    });
}

} // namespace

// The rig must be complete: its camera, robot, device and camera view are all used here.
void TitleMenu::Build(engine::World& world, TitleScreen::Rig& rig)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu", Theme::Layer::Menu).GetGameObject();
    BuildTitle(canvas);
    // The box has the 180 units a side that the indicator needs for its arrows and letters.
    StatusReadouts::BuildAxesIndicator(canvas, rig.camera.Required(), {{0, 0}, {96, 250}, {180, 180}});
    StatusReadouts::BuildStatusText(canvas, rig.robot.Required(), {{0, 1}, {24, -116}, {240, 190}, {0, 1}});
    // Under the link's buttons, clear of the title on any window.
    engine::Text& banner = LinkArea::BuildBanner(canvas, {{1, 1}, {-24, -84}, {420, 34}, {1, 1}});
    BuildMenu(canvas);
    // Escape closes only the topmost of the panels, as on the driving screens; no robot to jog.
    auto& shortcuts = world.CreateObject("Title Shortcuts").AddComponent<ControlShortcuts>();
    // Created ahead of the link area and the settings, which both take it.
    BLEUIController& picker = DevicePickerArea::Build(world, canvas);
    DevicePickerArea::CloseWith(picker, shortcuts);
    picker.backendBanner = banner;
    // One box for both calls below, so that the link panel is placed by the same area as the
    // buttons it belongs to. It ends 72 units below the top; the banner starts at 84, so a taller
    // area needs the banner moved down.
    constexpr UiFactory::Box linkArea {{1, 1}, {-24, -24}, {320, 48}, {1, 1}};
    LinkArea::Build(canvas, picker, linkArea);
    LinkPanel::Build(canvas, linkArea, rig.device, shortcuts);
    // After the link panel, so that F1 over it shows the help on top.
    BuildViewAndHelp(canvas, rig, shortcuts);
    // Comes after the picker, which the demo toggle hands to the device.
    BuildSettings(canvas, rig, picker);
}

} // namespace kelo

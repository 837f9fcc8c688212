#include "App/Screens/TitleMenu.h"

#include "App/Screens/ScreenBasics.h"
#include "App/Screens/TitleOverlay.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Scripts/BLE/UI/BLEPickerTemplates.h"
#include "Scripts/UI/BLEUIController.h"
#include "Scripts/UI/CameraView.h"
#include "Scripts/UI/OpenURL.h"

namespace kelo {
namespace {

using Box = UiFactory::Box;

void BuildTitle(engine::GameObject& canvas)
{
    engine::Text& title = UiFactory::Label(
        canvas, "Title", {{0, 1}, {24, -20}, {520, 52}, {0, 1}}, "KELO Companion", Theme::kTitleSize);
    title.bold = true;
    title.color = Theme::kTextDark;
    UiFactory::Label(
        canvas, "Subtitle", {{0, 1}, {26, -74}, {520, 26}, {0, 1}}, "Tesk arm and Morv module", Theme::kBodySize)
        .color
        = Theme::kTextDark;
}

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
    float x = -230;
    for (const Entry& entry : entries) {
        engine::Button& button = UiFactory::MakeButton(
            canvas, entry.name, {{0.5f, 0}, {x, 24}, {210, 56}, {0.5f, 0}}, entry.caption, nullptr, Theme::kButton);
        ScreenBasics::LoadsScreen(button.GetGameObject(), entry.screen);
        x += 230;
    }
}

void BuildViewAndHelp(engine::GameObject& canvas, const TitleScreen::Rig& rig)
{
    UiFactory::MakeButton(
        canvas, "View Button", {{1, 0}, {-24, 88}, {150, 48}, {1, 0}}, "Change view",
        [view = rig.cameraView] {
            if (CameraView* target = view.Get())
                target->OnCameraViewChangeButtonClicked();
        },
        Theme::kButtonQuiet);
    engine::Button& help = UiFactory::MakeButton(
        canvas, "Help Button", {{1, 0}, {-24, 28}, {150, 48}, {1, 0}}, "Help", nullptr, Theme::kButtonQuiet);
    auto& link = help.GetGameObject().AddComponent<OpenURL>();
    help.OnClick().AddListener([target = engine::Ref<OpenURL>(link)] {
        if (OpenURL* opener = target.Get())
            opener->Open(TitleMenu::kHelpUrl);
    });
}

void BuildSettings(engine::GameObject& canvas, const TitleScreen::Rig& rig, const engine::Ref<BLEUIController>& picker)
{
    engine::Image& panel = UiFactory::Panel(canvas, "Settings", {{0, 0}, {16, 16}, {280, 126}, {0, 0}}, Theme::kPanel);
    engine::GameObject& box = panel.GetGameObject();
    auto& speed = UiFactory::MakeDropdown(
        box, "Speed", {{0.5f, 1}, {0, -8}, {256, 32}, {0.5f, 1}}, "Speed", {"1", "2", "3", "4", "5"});
    auto& sound = UiFactory::MakeDropdown(
        box, "Sound", {{0.5f, 1}, {0, -46}, {256, 32}, {0.5f, 1}}, "Sound", {"Off", "1", "2", "3"});
    QuarnPoseController& robot = rig.robot.Required();
    robot.speedDropdown = speed;
    robot.soundDropdown = sound;
    speed.SetValue(2, engine::Notify::No);
    auto& demo = UiFactory::MakeToggle(
        box, "Play Demo Toggle", {{0.5f, 1}, {0, -84}, {256, 34}, {0.5f, 1}}, "Play demo on robot");
    // Only while this is on does the demo reach a connected robot.
    demo.OnValueChanged().AddListener([device = rig.device, picker](bool on) {
        if (QuarnDeviceController* target = device.Get())
            target->bleUIController = on ? engine::Ref<IPacketLink>(picker.Get()) : engine::Ref<IPacketLink>();
    });
}

engine::GameObject& Group(engine::GameObject& area, const char* name)
{
    return UiFactory::Empty(area, name, {{1, 1}, {0, 0}, {320, 48}, {1, 1}});
}

void BuildLinkArea(engine::GameObject& canvas, BLEUIController& picker)
{
    const engine::Ref<BLEUIController> self(picker);
    const auto show = [self] {
        if (BLEUIController* target = self.Get())
            target->Show();
    };
    engine::GameObject& area = UiFactory::Empty(canvas, "Robot Link", {{1, 1}, {-24, -24}, {320, 48}, {1, 1}});
    engine::GameObject& disconnected = Group(area, "Not Connected");
    UiFactory::MakeButton(
        disconnected, "Connect Button", {{1, 1}, {0, 0}, {200, 48}, {1, 1}}, "Connect robot", show, Theme::kButton);
    engine::GameObject& connected = Group(area, "Connected");
    engine::Text& name
        = UiFactory::Label(connected, "Device Name", {{0, 0.5f}, {0, 0}, {170, 40}, {0, 0.5f}}, "", Theme::kBodySize);
    name.color = Theme::kTextDark;
    name.bold = true;
    UiFactory::MakeButton(
        connected, "Disconnect Button", {{1, 1}, {0, 0}, {140, 48}, {1, 1}}, "Disconnect",
        [self] {
            if (BLEUIController* target = self.Get())
                target->DisconnectToDevice();
        },
        Theme::kButtonQuiet);
    engine::Button& off = UiFactory::MakeButton(
        area, "Bluetooth Off Button", {{1, 1}, {0, 0}, {200, 48}, {1, 1}}, "Bluetooth off", show, Theme::kButtonQuiet);
    picker.onBleConnected = {connected};
    picker.onBleDisconnected = {disconnected};
    picker.bleDisabledButton = off;
    picker.deviceName = name;
    connected.SetActive(false);
    disconnected.SetActive(false);
}

void BuildBanner(engine::GameObject& canvas)
{
    if (dynamic_cast<engine::SimulatedCentral*>(&engine::Bluetooth::Central()) == nullptr)
        return;
    engine::Image& banner
        = UiFactory::Panel(canvas, "Simulated Banner", {{0.5f, 1}, {0, -16}, {520, 34}, {0.5f, 1}}, Theme::kBanner);
    banner.raycastTarget = false;
    UiFactory::Label(banner.GetGameObject(), "Label", {{0.5f, 0.5f}, {0, 0}, {500, 30}}, TitleMenu::kSimulatedBanner,
        Theme::kBodySize)
        .color
        = Theme::kTextDark;
    banner.GetGameObject().Find("Label")->GetComponent<engine::Text>()->alignment = engine::TextAnchor::MiddleCenter;
}

BLEUIController& BuildPicker(engine::World& world, engine::GameObject& canvas)
{
    auto& picker = canvas.AddComponent<BLEUIController>();
    engine::Canvas& top = UiFactory::MakeCanvas(world, "Picker Canvas", 2);
    engine::GameObject& panel = world.Instantiate(BLEPickerTemplates::DevicePanel(), &top.GetGameObject());
    BLEPickerTemplates::Wire(picker, panel);
    picker.statusText->SetText("Tap your robot to connect");
    return picker;
}

} // namespace

void TitleMenu::Build(engine::World& world, TitleScreen::Rig& rig)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu", 1).GetGameObject();
    BuildTitle(canvas);
    TitleOverlay::BuildReadouts(canvas, rig);
    BuildBanner(canvas);
    BuildMenu(canvas);
    BuildViewAndHelp(canvas, rig);
    BLEUIController& picker = BuildPicker(world, canvas);
    BuildLinkArea(canvas, picker);
    BuildSettings(canvas, rig, picker);
}

} // namespace kelo

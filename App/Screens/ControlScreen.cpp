#include "App/Screens/ControlScreen.h"

#include "App/RobotModel.h"
#include "App/Screens/ControlLayouts.h"
#include "App/Screens/HomePanelLayout.h"
#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/DevicePickerArea.h"
#include "App/Screens/Parts/LinkArea.h"
#include "App/Screens/Parts/OrbitCameraRig.h"
#include "App/Screens/Parts/SpeedSoundPanel.h"
#include "App/Screens/Parts/StatusReadouts.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnAngleJoystickController.h"
#include "Quarn/Scripts/QuarnCoordicateJoystickController.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/UI/BLEUIController.h"
#include "Scripts/UI/CameraView.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "Scripts/UI/GamepadSticks.h"
#include "Tesk/Scripts/ArticulationJointController.h"
#include "Tesk/Scripts/LuggageObject.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "Tesk/Scripts/QuarnSoundEffector.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace kelo {
namespace {

constexpr WorldScale kScale = WorldScale::Metres();
constexpr float kDeskTop = DeskStage::kDeskTop;
// The blocks: 2 cm cubes with a 2 mm trigger skin the finger pads must both reach.
constexpr float kBlockSide = 20;
constexpr float kBlockSkin = 2;
constexpr float kBlockMass = 0.01f;

struct Rig {
    RobotModel::Parts model;
    engine::Ref<QuarnController> robot;
    engine::Ref<QuarnDeviceController> device;
    engine::Ref<engine::Camera> camera;
};

// The round desk the stage draws, made solid: a box, since small boxes rest exactly on boxes.
void SolidDesk(engine::World& world)
{
    engine::GameObject& surface = world.CreateObject("Desk Surface");
    const float thickness = 20;
    surface.GetTransform().SetPosition(kScale.Of(engine::Vec3 {0, kDeskTop - thickness / 2, 0}));
    const float side = 2 * DeskStage::kDeskRadius;
    surface.AddComponent<engine::BoxCollider>(kScale.Of(engine::Vec3 {side, thickness, side}));
}

void BuildRobot(engine::World& world, Rig& rig)
{
    RobotModel::Options options;
    options.scale = kScale;
    options.physics = true;
    rig.model = RobotModel::Build(world, nullptr, options);
    rig.model.root->GetTransform().SetPosition(kScale.Of(engine::Vec3 {0, kDeskTop, 0}));
}

void BuildController(engine::World& world, Rig& rig)
{
    engine::GameObject& object = world.CreateObject("Robot Controller");
    auto& model = object.AddComponent<QuarnModelController>();
    RobotModel::Wire(rig.model, model);
    auto& device = object.AddComponent<QuarnDeviceController>();
    auto& controller = object.AddComponent<QuarnController>();
    controller.quarnModelController = model;
    controller.deviceController = device;
    controller.initializePose = true;
    // The model never drives the Morv module, so it is placed at its home angles once, to stand
    // as the title's robot does rather than lie at its joints' zero.
    for (const auto& joint : {rig.model.morvShoulderJoint, rig.model.morvElbowJoint})
        if (ArticulationJointController* morv = joint.Get())
            morv->Place(ArmRobotController::kHomeAngle);
    auto& hum = object.AddComponent<engine::AudioSource>();
    hum.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::ServoHum()));
    hum.SetLoop(true);
    hum.SetVolume(0.5f);
    object.AddComponent<QuarnSoundEffector>().quarnModelController = model;
    rig.robot = controller;
    rig.device = device;
}

void BuildBlocks(engine::World& world, const Rig& rig)
{
    struct Spot {
        engine::Vec3 robotFrame; // millimetres, z up
        engine::Vec3 colour;
        float turn;
    };
    // Within the arm's reach, in front of it and to its side, clear of the Morv module.
    const Spot spots[] = {
        {{60, 60, 0}, {0.90f, 0.30f, 0.25f}, 20},
        {{-55, 75, 0}, {0.25f, 0.60f, 0.90f}, -15},
        {{105, 25, 0}, {0.95f, 0.75f, 0.20f}, 40},
        {{10, 115, 0}, {0.35f, 0.75f, 0.40f}, 5},
    };
    engine::GameObject& blocks = world.CreateObject("Blocks");
    int number = 1;
    for (const Spot& spot : spots) {
        const engine::Vec3 mm {spot.robotFrame.x, kDeskTop + kBlockSide / 2, spot.robotFrame.y};
        engine::GameObject& block = world.CreateObject("Block " + std::to_string(number++), &blocks);
        block.GetTransform().SetPosition(kScale.Of(mm));
        block.GetTransform().SetEulerAngles({0, spot.turn, 0});
        engine::Material material = Theme::Body();
        material.color = {spot.colour, 1};
        block.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Box(kScale.Of(engine::Vec3(kBlockSide))),
            std::make_shared<engine::Material>(material));
        block.AddComponent<engine::BoxCollider>(kScale.Of(engine::Vec3(kBlockSide)));
        block.AddComponent<engine::BoxCollider>(kScale.Of(engine::Vec3(kBlockSide + 2 * kBlockSkin))).SetTrigger(true);
        block.AddComponent<engine::Rigidbody>().SetMass(kBlockMass);
        auto& luggage = block.AddComponent<LuggageObject>();
        luggage.grippers = {rig.model.fingerPads[0], rig.model.fingerPads[1]};
        luggage.gripperController = rig.model.gripper;
    }
}

ConfirmationDialog& BuildDialog(engine::World& world)
{
    // Above everything, the picker's list included; the backdrop takes every click.
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Dialog Canvas", 4).GetGameObject();
    engine::GameObject& panel = UiFactory::Fill(canvas, "Confirm Dialog");
    panel.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
    const engine::Vec4 opaque {Theme::kPanel.x, Theme::kPanel.y, Theme::kPanel.z, 1};
    engine::GameObject& body
        = UiFactory::Panel(panel, "Confirm Body", {{0.5f, 0.5f}, {0, 0}, {520, 220}}, opaque).GetGameObject();
    engine::Text& message = UiFactory::Label(
        body, "Confirm Message", {{0.5f, 1}, {0, -24}, {472, 100}, {0.5f, 1}}, "", Theme::kBodySize + 2);
    message.alignment = engine::TextAnchor::UpperCenter;
    auto& dialog = canvas.AddComponent<ConfirmationDialog>();
    dialog.panel = panel;
    dialog.message = message;
    UiFactory::MakeButton(body, "Confirm Button", {{0.5f, 0}, {-10, 24}, {200, 52}, {1, 0}}, "Reset",
        engine::Bind(dialog, &ConfirmationDialog::Confirm), {0.72f, 0.24f, 0.22f, 1});
    UiFactory::MakeButton(body, "Cancel Button", {{0.5f, 0}, {10, 24}, {200, 52}, {0, 0}}, "Cancel",
        engine::Bind(dialog, &ConfirmationDialog::Cancel), Theme::kButton);
    panel.SetActive(false);
    return dialog;
}

void BuildUi(engine::World& world, const Rig& rig, CameraView& cameraView)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu", 1).GetGameObject();
    engine::Button& back = UiFactory::MakeButton(
        canvas, "Back", {{0, 1}, {16, -16}, {120, 48}, {0, 1}}, "Back", nullptr, Theme::kButtonQuiet);
    ScreenBasics::LoadsScreen(back.GetGameObject(), "Title");
    engine::Text& title
        = UiFactory::Label(canvas, "Title", {{0, 1}, {152, -16}, {220, 48}, {0, 1}}, "Control", Theme::kTitleSize - 8);
    title.bold = true;
    title.color = Theme::kTextDark;
    title.alignment = engine::TextAnchor::MiddleLeft;
    StatusReadouts::BuildStatusText(canvas, rig.robot.Required(), {{0, 1}, {24, -84}, {240, 190}, {0, 1}});

    SpeedSoundPanel::Build(
        canvas, rig.robot.Required(), SpeedSoundPanel::Use::Choices, {{0, 0}, {16, 16}, {250, 0}, {0, 0}});
    UiFactory::MakeButton(canvas, "View Button", {{0, 0}, {16, 164}, {250, 44}, {0, 0}}, "Change view",
        engine::Bind(cameraView, &CameraView::OnCameraViewChangeButtonClicked), Theme::kButtonQuiet);

    LinkArea::BuildBanner(canvas, {{1, 1}, {-16, -72}, {420, 34}, {1, 1}});
    BLEUIController& picker = DevicePickerArea::Build(world, canvas);
    LinkArea::Build(canvas, picker, {{1, 1}, {-16, -16}, {320, 48}, {1, 1}});
    rig.device->bleUIController = engine::Ref<IPacketLink>(picker);

    // Before the layouts, so a controller's sticks are set before their input controllers read
    // them in the same frame.
    engine::GameObject& shortcuts = world.CreateObject("Control Shortcuts");
    auto& keys = shortcuts.AddComponent<ControlShortcuts>();
    auto& pad = shortcuts.AddComponent<GamepadSticks>();
    ControlLayer& control = ControlLayouts::Build(canvas, rig.robot.Required());
    ConfirmationDialog& dialog = BuildDialog(world);
    const HomePanelLayout::Built home
        = HomePanelLayout::Build(canvas, rig.robot.Required(), control.GetGameObject(), dialog);

    keys.robot = rig.robot;
    keys.controlLayer = control;
    keys.dialog = dialog;
    keys.modalPanel = picker.deviceListPanel;
    keys.closablePanel = home.panel;
    keys.closePanel = [show = home.show] { show(false); };
    keys.labelColor = Theme::kText;
    keys.pickedColor = Theme::kAccent;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        for (const auto& [layer, name] : {std::pair {control.angleTouchLayer, "Axis " + n + " Caption"},
                 std::pair {control.angleJoystickLayer, "Axis " + n + " Stick Caption"}})
            if (engine::GameObject* label = layer->Find(name))
                keys.axisLabels[i].emplace_back(*label->GetComponent<engine::Text>());
    }

    pad.controlLayer = control;
    pad.shortcuts = keys;
    // The sticks of the two joystick layouts, as their input controllers read them.
    const auto& angles = *control.angleJoystickLayer->GetComponent<QuarnAngleJoystickController>();
    const engine::Ref<engine::Joystick> axes[]
        = {angles.axis1, angles.axis2, angles.axis3, angles.axis4, angles.axis5, angles.axis6};
    std::copy(std::begin(axes), std::end(axes), std::begin(pad.axisSticks));
    const auto& tip = *control.coordinateJoystickLayer->GetComponent<QuarnCoordicateJoystickController>();
    pad.xyStick = tip.xystick;
    pad.zStick = tip.zstick;
    pad.gripperStick = tip.gripper;
}

} // namespace

void ControlScreen::Build(engine::World& world)
{
    ScreenBasics::AddLinkAndInput(world);
    const OrbitCameraRig::View view = OrbitCameraRig::RobotOnDeskView();
    Rig rig;
    DeskStage::Build(world, kScale, kDeskTop);
    SolidDesk(world);
    BuildRobot(world, rig);
    rig.camera = OrbitCameraRig::BuildCamera(world, rig.model.root.Required(), view, kScale);
    BuildController(world, rig);
    BuildBlocks(world, rig);
    engine::GameObject& overlay
        = UiFactory::MakeCanvas(world, "Overlay", 0, Theme::kOverlayReferenceResolution).GetGameObject();
    CameraView& cameraView = OrbitCameraRig::BuildControls(world, overlay, rig.camera.Required(), view, kScale);
    BuildUi(world, rig, cameraView);
}

} // namespace kelo

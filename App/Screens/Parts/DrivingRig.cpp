/*
 * Assembles a physics screen by passing one Built record through a chain of steps, each filling in
 * references that later steps read. The robot comes first, then the camera that looks at it, the
 * controller that drives it, the menu and last the jog controls. The order is binding, because the
 * steps call Required() on what earlier ones stored. The layouts, shortcuts and sticks all work on
 * the one QuarnController, which is given both the model and the device controller, and the device
 * controller has the picker as its packet link. AddHelp works on a finished rig.
 */
#include "App/Screens/Parts/DrivingRig.h"

#include "App/Screens/ControlLayouts.h"
#include "App/Screens/Parts/DevicePickerArea.h"
#include "App/Screens/Parts/HelpPanel.h"
#include "App/Screens/Parts/LinkArea.h"
#include "App/Screens/Parts/LinkPanel.h"
#include "App/Screens/Parts/SpeedSoundPanel.h"
#include "App/Screens/Parts/StatusReadouts.h"
#include "App/Screens/Parts/TipMarkerLayout.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "DataModel/RobotConstants.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnAngleJoystickController.h"
#include "Quarn/Scripts/QuarnCoordicateJoystickController.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/Controls/ViewFraming.h"
#include "Scripts/UI/BLEUIController.h"
#include "Scripts/UI/CameraView.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "Scripts/UI/GamepadSticks.h"
#include "Scripts/UI/PanelCollapse.h"
#include "Tesk/Scripts/ArticulationJointController.h"
#include "Tesk/Scripts/GripperController.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "Tesk/Scripts/QuarnSoundEffector.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace kelo {
namespace {

// Pixels between the framed view and the panels.
constexpr float kFramingMargin = 12;

// The physics robot's joints in axis order, the Morv module's included.
std::vector<IJointController*> Joints(const RobotModel::Parts& model)
{
    // An entry can be null, so a caller tests each one before using it.
    return {model.shoulderJoint.Get(), model.elbowJoint.Get(), model.wristJoint.Get(), model.gripper.Get(),
        model.morvShoulderJoint.Get(), model.morvElbowJoint.Get()};
}

// The robot link's buttons at the top right, the link indicator beside them.
constexpr UiFactory::Box kLinkArea {{1, 1}, {-16, -16}, {320, 48}, {1, 1}};

} // namespace

DrivingRig::Built DrivingRig::Build(engine::World& world, const Options& options)
{
    Built rig;
    DeskStage::Build(world, kScale, DeskStage::kDeskTop);
    // Both desks take the same top height, so the surface that is seen and the one that bricks and
    // robot rest on coincide; only the solid one's thickness is the screen's choice.
    DeskStage::BuildSolidTop(world, kScale, DeskStage::kDeskTop, options.deskThickness);
    BuildRobot(world, rig);
    // Needs the end effector, so it comes after BuildRobot; the desk's height goes in as well, in
    // millimetres like the other heights here.
    TipMarkerLayout::Build(world, rig.model.TeskEndEffector.Required(), DeskStage::kDeskTop, kScale);
    rig.camera = OrbitCameraRig::BuildCamera(world, rig.model.root.Required(), options.view, kScale);
    // The orbit controller sits on the camera's own object, and BuildCamera must have put it
    // there, since the result is dereferenced at once.
    rig.orbit = *rig.camera->GetComponent<SphericalCameraController>();
    auto& framing = rig.camera->GetGameObject().AddComponent<ViewFraming>();
    framing.aspect = options.view.framedAspect;
    framing.margin = kFramingMargin;
    rig.framing = framing;
    BuildController(world, rig);
    engine::GameObject& overlay
        = UiFactory::MakeCanvas(world, "Overlay", Theme::Layer::View, Theme::kOverlayReferenceResolution)
              .GetGameObject();
    // Comes before BuildMenu, whose view button binds to this CameraView.
    rig.cameraView = OrbitCameraRig::BuildControls(world, overlay, rig.camera.Required(), options.view, kScale);
    BuildMenu(world, options, rig);
    BuildJog(world, rig);
    // After the shortcuts, which close it on Escape.
    LinkPanel::Build(rig.canvas.Required(), kLinkArea, rig.device, rig.shortcuts);
    // Runs once the menu, the layouts and the link panel are all on the canvas. A panel added
    // later has to be put into the framing's list by hand, as AddHelp does.
    rig.framing->KeepClearOf(rig.canvas.Required());
    return rig;
}

void DrivingRig::AddHelp(const Built& rig, const std::string& screenHelp)
{
    // Above the view button, where the games' panels along the top leave room at every size.
    engine::Button& help = HelpPanel::Build(rig.canvas.Required(), {{0, 0}, {16, 216 + rig.bottom}, {250, 44}, {0, 0}},
        screenHelp + HelpPanel::kDrivingHelp + LinkPanel::kHelp, rig.shortcuts);
    // The button is made after Build handed the canvas to the framing, so it is added here to keep
    // the robot's view clear of it.
    rig.framing->panels.emplace_back(engine::RectTransform::Of(help.GetGameObject()));
}

void DrivingRig::BuildRobot(engine::World& world, Built& rig)
{
    RobotModel::Options model;
    model.scale = kScale;
    model.physics = true;
    rig.model = RobotModel::Build(world, nullptr, model);
    // The root goes down to the desk's top, so the robot stands on it: -82 millimetres become
    // -0.082 in this world of metres. BuildCamera is given the root only after this move.
    rig.model.root->GetTransform().SetPosition(kScale.Of(engine::Vec3 {0, DeskStage::kDeskTop, 0}));
}

void DrivingRig::BuildController(engine::World& world, Built& rig)
{
    engine::GameObject& object = world.CreateObject("Robot Controller");
    auto& model = object.AddComponent<QuarnModelController>();
    RobotModel::Wire(rig.model, model);
    auto& device = object.AddComponent<QuarnDeviceController>();
    auto& controller = object.AddComponent<QuarnController>();
    // The controller gets both ends here: the model on the screen and the device controller for a
    // connected robot. BuildMenu later gives the device controller its link.
    controller.quarnModelController = model;
    controller.deviceController = device;
    controller.initializePose = true;
    // The robot is built at home, so the first frame's walk home has nothing to do; a game's new
    // start walks it there from wherever it stands. The model never drives the Morv module: it
    // stays at home.
    for (IJointController* joint : Joints(rig.model))
        if (joint != nullptr)
            joint->Place(RobotConstants::kHomeAngle);
    // Looping lets one synthesized clip last as long as the hum is wanted. The source and the
    // sound effector share this object, and the effector is given the same model that the
    // controller drives.
    auto& hum = object.AddComponent<engine::AudioSource>();
    hum.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::ServoHum()));
    hum.SetLoop(true);
    hum.SetVolume(0.5f);
    object.AddComponent<QuarnSoundEffector>().quarnModelController = model;
    rig.robot = controller;
    rig.device = device;
}

void DrivingRig::BuildMenu(engine::World& world, const Options& options, Built& rig)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu", Theme::Layer::Menu).GetGameObject();
    rig.canvas = canvas;
    // Has no click handler of its own (nullptr): the LoadsScreen call below is what makes it lead
    // to the title screen.
    engine::Button& back = UiFactory::MakeButton(
        canvas, "Back", {{0, 1}, {16, -16}, {120, 48}, {0, 1}}, "Back", nullptr, Theme::kButtonQuiet);
    ScreenBasics::LoadsScreen(back.GetGameObject(), "Title");
    // Starts 16 units right of Back, which spans 16 to 136, so x is 152.
    engine::Text& title = UiFactory::Label(
        canvas, "Title", {{0, 1}, {152, -16}, {220, 48}, {0, 1}}, options.title, Theme::kTitleSize - 8);
    title.bold = true;
    title.color = Theme::kTextDark;
    title.alignment = engine::TextAnchor::MiddleLeft;
    // Hangs 8 units below the link area, which ends 16 + 48 = 64 units down, so y is -72.
    engine::Text& banner = LinkArea::BuildBanner(canvas, {{1, 1}, {-16, -72}, {420, 34}, {1, 1}});
    // The picker and the link buttons go on the canvas itself and not into the driving controls,
    // so they remain when a screen hides those controls.
    BLEUIController& picker = DevicePickerArea::Build(world, canvas);
    picker.backendBanner = banner;
    LinkArea::Build(canvas, picker, kLinkArea);
    // The device controller sees the picker only as an IPacketLink; the controller was made in
    // BuildController, before any picker existed.
    rig.device->bleUIController = engine::Ref<IPacketLink>(picker);
    rig.picker = picker;

    engine::GameObject& controls = UiFactory::Fill(canvas, "Driving Controls");
    // Kept in the record because AddHelp places its button on the whole canvas, outside the
    // shortened area, and must add the reserve itself.
    rig.bottom = options.bottomReserve;
    // Stretched over the rest, so the panels anchored to its bottom stand above the reserve.
    auto& area = engine::RectTransform::Of(controls);
    // A reserve of 100 makes the area 100 shorter, and the next line moves its middle up by 50:
    // the lower edge rises by 100 while the upper one stays where it was.
    area.SetSizeDelta({0, -rig.bottom});
    area.SetAnchoredPosition({0, rig.bottom / 2});
    rig.controls = controls;
    StatusReadouts::BuildStatusText(controls, rig.robot.Required(), {{0, 1}, {24, -84}, {240, 190}, {0, 1}});

    SpeedSoundPanel::Build(
        controls, rig.robot.Required(), SpeedSoundPanel::Use::Choices, {{0, 0}, {16, 16}, {250, 0}, {0, 0}});
    // Spans 164 to 208 units above the area's bottom; the help button starts at 216, which leaves
    // a gap of 8 between them.
    UiFactory::MakeButton(controls, "View Button", {{0, 0}, {16, 164}, {250, 44}, {0, 0}}, "Change view",
        engine::Bind(rig.cameraView.Required(), &CameraView::OnCameraViewChangeButtonClicked), Theme::kButtonQuiet);
}

void DrivingRig::BuildJog(engine::World& world, Built& rig)
{
    // Before the layouts, so a controller's sticks are set before their input controllers read
    // them in the same frame.
    engine::GameObject& shortcuts = world.CreateObject("Control Shortcuts");
    auto& keys = shortcuts.AddComponent<ControlShortcuts>();
    auto& pad = shortcuts.AddComponent<GamepadSticks>();
    // The layouts go inside the driving controls, so hiding that object hides them too, and they
    // are built for the robot that the shortcuts are given below.
    const ControlLayouts::Built layouts = ControlLayouts::Build(rig.controls.Required(), rig.robot.Required());
    ControlLayer& control = layouts.layer;
    rig.controlLayer = control;
    rig.panelCollapse = layouts.collapse;
    rig.shortcuts = keys;

    keys.robot = rig.robot;
    keys.controlLayer = control;
    keys.panelCollapse = layouts.collapse;
    // The picker was built in BuildMenu, before there were shortcuts, so its Escape key can be
    // handed over only now.
    DevicePickerArea::CloseWith(rig.picker.Required(), keys);
    keys.labelColor = Theme::kText;
    keys.pickedColor = Theme::kAccent;
    // std::copy does not check the room at the target: axisLabels must hold at least as many
    // entries as axisCaptions, and both must keep the same axis order.
    std::copy(layouts.axisCaptions.begin(), layouts.axisCaptions.end(), std::begin(keys.axisLabels));

    pad.controlLayer = control;
    pad.shortcuts = keys;
    // The sticks reach the joystick controllers through the layer's two joystick objects, so each
    // controller must stay on its layer's own object and not on a child.
    pad.angleSticks = *control.angleJoystickLayer->GetComponent<QuarnAngleJoystickController>();
    pad.tipSticks = *control.coordinateJoystickLayer->GetComponent<QuarnCoordicateJoystickController>();
}

} // namespace kelo

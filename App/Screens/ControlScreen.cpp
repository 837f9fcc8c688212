#include "App/Screens/ControlScreen.h"

#include "App/Screens/HomePanelLayout.h"
#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/DrivingRig.h"
#include "App/Screens/Parts/MotionsPanel.h"
#include "App/Screens/Parts/RecordingStrip.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Motions/MotionController.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/Controls/ViewFraming.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "Scripts/UI/MotionLibraryPanel.h"
#include "Scripts/UI/PanelCollapse.h"
#include "Scripts/UI/PlaybackLock.h"
#include "Scripts/UI/UnsavedEditsGuard.h"
#include "Tesk/Scripts/LuggageObject.h"
#include "Tesk/Scripts/QuarnController.h"

#include <memory>
#include <string>

namespace kelo {
namespace {

constexpr WorldScale kScale = DrivingRig::kScale;
constexpr float kDeskTop = DeskStage::kDeskTop;
// The blocks: 2 cm cubes with a 2 mm trigger skin the finger pads must both reach.
constexpr float kBlockSide = 20;
constexpr float kBlockSkin = 2;
constexpr float kBlockMass = 0.01f;

void BuildBlocks(engine::World& world, const RobotModel::Parts& model)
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
        luggage.grippers = {model.fingerPads[0], model.fingerPads[1]};
        luggage.gripperController = model.gripper;
    }
}

ConfirmationDialog& BuildDialog(engine::World& world, engine::Ref<ControlShortcuts> shortcuts)
{
    // Above everything, the picker's list included; Cancel is its close button.
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Dialog Canvas", Theme::Layer::Dialog).GetGameObject();
    auto& dialog = canvas.AddComponent<ConfirmationDialog>();
    const UiFactory::Modal modal = UiFactory::ModalPanel(canvas,
        {"Confirm Dialog", "Confirm Body", {520, 220}, "Cancel Button", {{0.5f, 0}, {10, 24}, {200, 52}, {0, 0}},
            "Cancel", Theme::kButton},
        engine::Bind(dialog, &ConfirmationDialog::Cancel), shortcuts);
    engine::Text& message = UiFactory::Label(
        modal.body, "Confirm Message", {{0.5f, 1}, {0, -24}, {472, 100}, {0.5f, 1}}, "", Theme::kBodySize + 2);
    message.alignment = engine::TextAnchor::UpperCenter;
    dialog.panel = modal.panel;
    dialog.message = message;
    dialog.cancelCaption = modal.close.caption;
    dialog.confirmCaption
        = UiFactory::MakeCaptionedButton(modal.body, "Confirm Button", {{0.5f, 0}, {-10, 24}, {200, 52}, {1, 0}},
            "Reset", engine::Bind(dialog, &ConfirmationDialog::Confirm), Theme::kDanger)
              .caption;
    modal.panel.SetActive(false);
    return dialog;
}

// The home-position panel with its calibration and the confirmed factory reset; Escape closes it.
HomePanelLayout::Built BuildHomePanel(const DrivingRig::Built& rig, ConfirmationDialog& dialog)
{
    const HomePanelLayout::Built home
        = HomePanelLayout::Build(rig.controls.Required(), rig.robot.Required(), rig.controlLayer.Required(), dialog);
    ControlShortcuts& keys = rig.shortcuts.Required();
    keys.closablePanel = home.panel;
    keys.closePanel = [show = home.show] { show(false); };
    // The panel takes the layouts' place: a folded column opens for it, its bar back on top.
    home.opener->OnClick().AddListener([collapse = rig.panelCollapse] {
        if (PanelCollapse* column = collapse.Get())
            column->SetCollapsed(false);
    });
    return home;
}

// A playing motion owns the robot and the strip: fine adjustment, calibration and the factory
// reset would move the robot against it, the speed and sound it plays are the scenes' own (the
// selectors show them), and opening another motion would swap the one playing. Back, the view,
// the camera orbit and the robot link stay usable: they change nothing the player drives.
void LockWhilePlaying(engine::World& world, const DrivingRig::Built& rig, MotionController& motion,
    const HomePanelLayout::Built& home, engine::Button& motionsOpener)
{
    auto& lock = world.CreateObject("Playback Lock").AddComponent<PlaybackLock>();
    lock.motionController = motion;
    const QuarnController& robot = rig.robot.Required();
    lock.lockedControls = {home.opener, robot.speedDropdown, robot.soundDropdown, motionsOpener};
    // The Motions panel needs no closing: it takes every click while open, Play's included.
    lock.closePanels = {[show = home.show] { show(false); }};
}

} // namespace

void ControlScreen::Build(engine::World& world)
{
    ScreenBasics::AddLinkAndInput(world);
    DrivingRig::Options options;
    options.title = "Control";
    options.bottomReserve = RecordingStrip::HeightOn(Theme::kReferenceResolution);
    const DrivingRig::Built rig = DrivingRig::Build(world, options);
    BuildBlocks(world, rig.model);
    ConfirmationDialog& dialog = BuildDialog(world, rig.shortcuts);
    const HomePanelLayout::Built home = BuildHomePanel(rig, dialog);
    const RecordingStrip::Built strip
        = RecordingStrip::Build(world, {rig.robot, rig.camera, rig.controlLayer, dialog, rig.shortcuts});
    const MotionsPanel::Built motions = MotionsPanel::Build(world, rig.canvas.Required(), strip.serializer.Required(),
        dialog, {{{0, 1}, {388, -16}, {140, 48}, {0, 1}}, {{0, 0}, {282, 8 + rig.bottom}, {380, 48}, {0, 0}}},
        rig.shortcuts);
    LockWhilePlaying(world, rig, strip.motion.Required(), home, motions.opener);
    auto& guard = world.CreateObject("Unsaved Edits Guard").AddComponent<UnsavedEditsGuard>();
    guard.serializer = strip.serializer;
    guard.dialog = dialog;
    DrivingRig::AddHelp(rig,
        "  Drive the robot and record motions as timelines of scenes.\n"
        "  + Scene records the robot's pose. Tap a card to select it (the robot moves there) and drag its\n"
        "  orange edge to stretch its time. Drag any card to move it (it is selected as it goes), onto\n"
        "  + Scene to duplicate it or off the strip to delete it. Shift+click selects the cards from the\n"
        "  selected one, Ctrl+click adds or removes one; a drag and the keys then take them all.\n"
        "  Record driving: each drive of the arm followed by 0.3 s of rest adds a scene of its pose.\n"
        "  Tools mirrors, reverses or retimes the selected card, or all scenes when none is selected.\n"
        "  Keys: Space plays or stops, Insert adds a scene, Delete removes, Ctrl+Left/Right select,\n"
        "  Ctrl+D duplicates, Ctrl+C/X/V copy, cut, paste, Escape unselects, Ctrl+Z undoes, Ctrl+Y redoes.\n"
        "  Motions lists your motions: new, open, rename, duplicate, delete (kept 30 days in the trash),\n"
        "  export or import as one .kelo file (or a folder); drop one on the window.\n"
        "  Home position: fine adjustment a degree at a time, calibration and a factory reset.\n");
    // Every panel is built: the view is framed beside them.
    rig.framing->KeepClearOf(rig.canvas.Required());
    rig.framing->KeepClearOf(strip.canvas.Required());
}

} // namespace kelo

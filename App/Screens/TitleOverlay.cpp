/*
 * Builds the layer between the 3D model and the menu: a full-size drag area that moves the camera,
 * gauges tied to the robot's axes and labels that follow the model. The components placed here do
 * the work at run time; this code creates them and hands them the rig's camera, robot and model
 * points. Building also writes the camera view back into the rig, where the menu's view button
 * picks it up. The readouts have an entry of their own, so a caller can put them on a canvas of
 * its choice.
 */
#include "App/Screens/TitleOverlay.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Quarn/Scripts/QuarnStatusPresenter.h"
#include "Scripts/Controls/CoordinateSystemDisplayer.h"
#include "Scripts/Controls/DragController.h"
#include "Scripts/Controls/PinchZoom.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/Controls/WorldObjectFollower.h"
#include "Scripts/Controls/WorldObjectFollowerArrow.h"
#include "Scripts/UI/CameraMoveWork.h"
#include "Scripts/UI/CameraView.h"
#include "Tesk/Scripts/QuarnStatusInfoExpressor.h"
#include "UIControls/PeltoGauge.h"

namespace kelo {
namespace {

using Box = UiFactory::Box;

// A little smaller than the gap its line leaves, so gauges that end up side by side on the
// edge of their band overlap less and hide less of the robot.
constexpr float kGaugeSide = 150;
// Smaller than the ring by 38, so a rim of 19 units stays visible around the face.
constexpr float kFaceSide = 112;
// One zoom for all the preset views below; the view points hold no distance of their own.
constexpr float kPresetZoom = 150;
const std::vector<engine::Vec2> kViewPoints {{235, 22}, {300, 14}, {160, 30}, {250, 62}};

// Dragging and the preset views both steer the same orbit controller, which must already be on the
// rig's camera. The drag controller sits on the canvas area to receive the pointer, while the
// camera work is an object in the world.
void BuildCameraWork(engine::World& world, engine::GameObject& canvas, TitleScreen::Rig& rig)
{
    engine::GameObject& area = UiFactory::Fill(canvas, "Orbit Area");
    // Fully transparent, but the image is what gives the pointer something to hit; without it the
    // area would receive no drags.
    area.AddComponent<engine::Image>().color = {0, 0, 0, 0};
    auto& drag = area.AddComponent<DragController>();
    area.AddComponent<PinchZoom>().targetCamera = rig.camera;
    engine::GameObject& work = world.CreateObject("Camera Work");
    auto& orbit = *rig.camera->GetComponent<SphericalCameraController>();
    auto& move = work.AddComponent<CameraMoveWork>();
    move.dragController = drag;
    move.cameraController = orbit;
    auto& view = work.AddComponent<CameraView>();
    view.cameraController = orbit;
    view.zoom = kPresetZoom;
    view.SetCameraViewPoints(kViewPoints);
    // The result the menu needs: its "Change view" button calls this component.
    rig.cameraView = view;
}

// Both rings of a gauge start at the same origin and are filled in opposite directions, so they
// can divide one circle without covering each other as long as their shares add up to no more than
// the whole.
engine::Image& Ring(engine::GameObject& gauge, const char* name, engine::Vec4 color, bool clockwise)
{
    engine::Image& ring = UiFactory::Panel(gauge, name, {{0.5f, 0.5f}, {0, 0}, {kGaugeSide, kGaugeSide}}, color);
    ring.sprite = Theme::Ring();
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = clockwise;
    // The gauges lie over the drag area, so a ring that took the pointer would stop a drag begun
    // on it.
    ring.raycastTarget = false;
    return ring;
}

// Creation order is drawing order: the rings, then the face that covers their middle, then the
// number on top. The texts start empty and are handed to the gauge component along with the
// caption and the range.
PeltoGauge& BuildGauge(engine::GameObject& parent, const char* caption, float maxValue, bool nameLeft)
{
    engine::GameObject& root
        = UiFactory::Empty(parent, std::string(caption) + " Gauge", {{0.5f, 0.5f}, {0, 0}, {kGaugeSide, kGaugeSide}});
    auto& gauge = root.AddComponent<PeltoGauge>();
    gauge.innerImage = Ring(root, "Inner", Theme::kGaugeTrack, false);
    gauge.sizerImage = Ring(root, "Sizer", Theme::kAccent, true);
    engine::Image& face
        = UiFactory::Panel(root, "Face", {{0.5f, 0.5f}, {0, 0}, {kFaceSide, kFaceSide}}, Theme::kGaugeFace);
    face.sprite = Theme::Disc();
    face.raycastTarget = false;
    engine::Text& value = UiFactory::Label(root, "Value", {{0.5f, 0.5f}, {0, 0}, {kFaceSide, 40}}, "", 32);
    value.bold = true;
    value.alignment = engine::TextAnchor::MiddleCenter;
    // Centred 92 above the gauge's middle and 30 high, the name begins at 77, just clear of the
    // ring's edge at 75.
    engine::Text& name = UiFactory::Label(root, "Name", {{0.5f, 0.5f}, {0, 92}, {150, 30}}, "", 24);
    name.color = Theme::kTextDark;
    name.bold = true;
    gauge.valueText = value;
    gauge.nameText = name;
    gauge.Name = caption;
    gauge.MaxValue = maxValue;
    gauge.isNameLeft = nameLeft;
    return gauge;
}

// The line is 3 thick and starts out one unit long. It ignores the pointer, as it crosses the area
// used for dragging.
engine::Template LineTemplate()
{
    return {"Gauge Line", [](engine::GameObject& root) {
                auto& rect = engine::RectTransform::Of(root);
                rect.SetSizeDelta({1, 3});
                auto& image = root.AddComponent<engine::Image>();
                image.color = Theme::kLine;
                image.raycastTarget = false;
            }};
}

// Axis and gauge with the same number belong together, so change them in pairs. The model must
// already have its root and at least four axis points, of which the first is not used here.
void BuildGauges(engine::GameObject& canvas, const TitleScreen::Rig& rig)
{
    engine::GameObject& layer = UiFactory::Fill(canvas, "Axis Gauges");
    auto& presenter = layer.AddComponent<QuarnStatusPresenter>();
    presenter.targetCanvas = *canvas.GetComponent<engine::Canvas>();
    presenter.targetCamera = rig.camera;
    presenter.robotPoseController = rig.robot;
    // The turntable's foot rather than its top: the shoulder's gauge then leaves downwards and
    // the elbow's sideways, instead of both landing side by side on the bottom of their band.
    presenter.axis1 = rig.model.root;
    presenter.axis2 = rig.model.axisPoints[1];
    presenter.axis3 = rig.model.axisPoints[2];
    presenter.axis4 = rig.model.axisPoints[3];
    presenter.axisGauge1 = BuildGauge(layer, "Shoulder", 180, true);
    presenter.axisGauge2 = BuildGauge(layer, "Elbow", 180, false);
    presenter.axisGauge3 = BuildGauge(layer, "Wrist", 180, false);
    // The gripper's full scale is 90, half that of the other axes, so the same angle fills twice
    // as much of its ring.
    presenter.axisGauge4 = BuildGauge(layer, "Gripper", 90, false);
    presenter.lineFactory = LineTemplate();
}

// The caption doubles as the object's name. The layer must lie under a canvas, because the search
// through its parents is used unchecked.
void Follow(engine::GameObject& layer, const TitleScreen::Rig& rig, const char* caption,
    const engine::Ref<engine::GameObject>& target, float yOffset)
{
    engine::Text& label = UiFactory::Label(layer, caption, {{0.5f, 0.5f}, {0, 0}, {160, 34}}, caption, 24);
    label.color = Theme::kTextDark;
    label.bold = true;
    label.alignment = engine::TextAnchor::MiddleCenter;
    auto& follower = label.GetGameObject().AddComponent<WorldObjectFollower>();
    follower.targetObject = target;
    follower.canvas = *layer.GetComponentInParent<engine::Canvas>();
    follower.targetCamera = rig.camera;
    follower.yOffset = yOffset;
}

void BuildModelLabels(engine::GameObject& canvas, const TitleScreen::Rig& rig)
{
    engine::GameObject& layer = UiFactory::Fill(canvas, "Model Labels");
    // The offsets have opposite signs to keep the labels off the model: one sits below the foot,
    // the other above the head.
    Follow(layer, rig, "Tesk", rig.model.root, -34);
    Follow(layer, rig, "Morv", rig.model.MorvHead, 48);
    engine::Image& arrow = UiFactory::Panel(layer, "Tip Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 4}}, Theme::kAxisY);
    arrow.raycastTarget = false;
    // A child of the arrow and anchored at its far end, so it moves along with it.
    UiFactory::Label(arrow.GetGameObject(), "Caption", {{1, 0.5f}, {22, 0}, {50, 28}}, "tip", 20).color
        = Theme::kTextDark;
    auto& pointer = arrow.GetGameObject().AddComponent<WorldObjectFollowerArrow>();
    pointer.targetObject = rig.model.TeskEndEffector;
    pointer.canvas = *canvas.GetComponent<engine::Canvas>();
    pointer.targetCamera = rig.camera;
    pointer.yOffset = 12;
    pointer.directioningY = true;
}

// The pivot is the arrow's left end, placed at the indicator's centre, so turning the arrow swings
// it around the common origin. The letter is its child, 12 beyond the tip, and is carried along.
engine::GameObject& AxisArrow(engine::GameObject& indicator, const char* letter, engine::Vec4 color)
{
    engine::Image& arrow
        = UiFactory::Panel(indicator, std::string("Axis ") + letter, {{0.5f, 0.5f}, {0, 0}, {50, 4}, {0, 0.5f}}, color);
    arrow.raycastTarget = false;
    engine::Text& label = UiFactory::Label(arrow.GetGameObject(), "Letter", {{1, 0.5f}, {12, 0}, {24, 24}}, letter, 18);
    label.bold = true;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    return arrow.GetGameObject();
}

void BuildAxesIndicator(engine::GameObject& canvas, const TitleScreen::Rig& rig)
{
    // The size is zero because the object is just a point, 90 from the left and 230 from the
    // bottom, where the three axes meet.
    engine::GameObject& indicator = UiFactory::Empty(canvas, "World Axes", {{0, 0}, {90, 230}, {0, 0}});
    auto& axes = indicator.AddComponent<CoordinateSystemDisplayer>();
    axes.targetCanvas = *canvas.GetComponent<engine::Canvas>();
    axes.targetCamera = rig.camera;
    axes.axisX = AxisArrow(indicator, "X", Theme::kAxisX);
    axes.axisY = AxisArrow(indicator, "Y", Theme::kAxisY);
    axes.axisZ = AxisArrow(indicator, "Z", Theme::kAxisZ);
}

void BuildStatusText(engine::GameObject& canvas, const TitleScreen::Rig& rig)
{
    engine::Text& status
        = UiFactory::Label(canvas, "Status Text", {{0, 1}, {24, -116}, {240, 190}, {0, 1}}, "", Theme::kBodySize);
    status.color = Theme::kTextDark;
    auto& expressor = status.GetGameObject().AddComponent<QuarnStatusInfoExpressor>();
    expressor.robotPoseController = rig.robot;
    // The component writes into the text on its own object, which is why the label is created
    // empty.
    expressor.statusInfo = status;
}

} // namespace

void TitleOverlay::Build(engine::World& world, TitleScreen::Rig& rig)
{
    engine::GameObject& canvas
        = UiFactory::MakeCanvas(world, "Overlay", 0, Theme::kOverlayReferenceResolution).GetGameObject();
    // The drag area comes first so that gauges and labels are drawn above it. This step is also
    // the one that changes the rig; the other two just read it.
    BuildCameraWork(world, canvas, rig);
    BuildGauges(canvas, rig);
    BuildModelLabels(canvas, rig);
}

// Needs the rig's camera for the axes and its robot for the text, and does not depend on Build
// having run.
void TitleOverlay::BuildReadouts(engine::GameObject& canvas, const TitleScreen::Rig& rig)
{
    BuildAxesIndicator(canvas, rig);
    BuildStatusText(canvas, rig);
}

} // namespace kelo

/*
 * Builds the title's world step by step: link and input, desk, robot model, camera, the
 * controllers that run the demo, the overlay on the view and finally the menu. The results are
 * collected in one Rig that later steps read, so each step may use only fields filled before it.
 * The world's unit is the millimetre.
 */
#include "App/Screens/TitleScreen.h"

#include "App/Screens/Parts/AxisGauges.h"
#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/ModelLabels.h"
#include "App/Screens/Parts/OrbitCameraRig.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Screens/TitleMenu.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Scenes/IntroScene/Scripts/IntroRobotMotion.h"
#include "Scripts/UI/CameraView.h"

namespace kelo {
namespace {

constexpr WorldScale kScale = WorldScale::Millimetres();
constexpr float kDeskTop = DeskStage::kDeskTop;

} // namespace

void TitleScreen::Build(engine::World& world)
{
    ScreenBasics::AddLinkAndInput(world);
    const OrbitCameraRig::View view = OrbitCameraRig::RobotOnDeskView();
    Rig rig;
    DeskStage::Build(world, kScale, kDeskTop);
    rig.model = RobotModel::Build(world, nullptr);
    // The model stands on the desk: its root is raised to the height of the desk's top.
    rig.model.root->GetTransform().SetPosition(kScale.Of(engine::Vec3 {0, kDeskTop, 0}));
    engine::Camera& camera = OrbitCameraRig::BuildCamera(world, rig.model.root.Required(), view, kScale);
    rig.camera = camera;
    // Fills the rig's robot and device. The gauges below require the robot, so this cannot move
    // after them.
    BuildRobot(world, rig);
    engine::GameObject& overlay
        = UiFactory::MakeCanvas(world, "Overlay", Theme::Layer::View, Theme::kOverlayReferenceResolution)
              .GetGameObject();
    rig.cameraView = OrbitCameraRig::BuildControls(world, overlay, camera, view, kScale);
    AxisGauges::Build(overlay, camera, rig.robot.Required(), rig.model);
    ModelLabels::Build(overlay, camera, rig.model);
    // Last, as it needs the camera, robot, device and camera view from the rig.
    TitleMenu::Build(world, rig);
}

// Puts the whole chain on one object and links it from the model outward: the pose controller is
// wired to the model's parts, the frame generator gets the pose controller, the robot controller
// gets the generator and the device, and the intro motion gets the robot controller.
void TitleScreen::BuildRobot(engine::World& world, Rig& rig)
{
    // Model first, so each frame the joints move before the camera and the overlays look.
    engine::GameObject& robot = world.CreateObject("Robot Controller");
    auto& poses = robot.AddComponent<QuarnModelPoseController>();
    RobotModel::Wire(rig.model, poses);
    auto& model = robot.AddComponent<QuarnModelFrameGenerator>();
    model.SetModelPoseController(poses);
    auto& device = robot.AddComponent<QuarnDeviceController>();
    auto& controller = robot.AddComponent<QuarnPoseController>();
    controller.quarnModelFrameGenerator = model;
    controller.deviceController = device;
    robot.AddComponent<IntroRobotMotion>().robotPoseController = controller;
    rig.robot = controller;
    rig.device = device;
}

} // namespace kelo

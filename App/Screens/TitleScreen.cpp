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
// The camera orbits the world origin down to elevation 0, and the orthographic view looks
// from the camera at the robot's middle: with the desk this far below the origin that look
// still points down, so even the lowest view sees the desk's top and not its edge.
constexpr float kDeskTop = -82;
constexpr float kLookHeight = 62;

OrbitCameraRig::View TitleView()
{
    OrbitCameraRig::View view;
    // The start position sets the orbit's radius; the opening glide sets the angles.
    view.start = {0, 160, -560};
    // At the middle of the robot.
    view.lookHeight = kLookHeight;
    view.startZoom = 150;
    view.presetZoom = 150;
    view.viewPoints = {{235, 22}, {300, 14}, {160, 30}, {250, 62}};
    return view;
}

} // namespace

void TitleScreen::Build(engine::World& world)
{
    ScreenBasics::AddLinkAndInput(world);
    const OrbitCameraRig::View view = TitleView();
    Rig rig;
    DeskStage::Build(world, kScale, kDeskTop);
    rig.model = RobotModel::Build(world, nullptr);
    rig.model.root->GetTransform().SetPosition(kScale.Of(engine::Vec3 {0, kDeskTop, 0}));
    engine::Camera& camera = OrbitCameraRig::BuildCamera(world, rig.model.root.Required(), view, kScale);
    rig.camera = camera;
    BuildRobot(world, rig);
    engine::GameObject& overlay
        = UiFactory::MakeCanvas(world, "Overlay", 0, Theme::kOverlayReferenceResolution).GetGameObject();
    rig.cameraView = OrbitCameraRig::BuildControls(world, overlay, camera, view, kScale);
    AxisGauges::Build(overlay, camera, rig.robot.Required(), rig.model);
    ModelLabels::Build(overlay, camera, rig.model);
    TitleMenu::Build(world, rig);
}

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

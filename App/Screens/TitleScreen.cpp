#include "App/Screens/TitleScreen.h"

#include "App/Screens/ScreenBasics.h"
#include "App/Screens/TitleMenu.h"
#include "App/Screens/TitleOverlay.h"
#include "App/Theme.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/Light.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "Quarn/Scripts/QuarnModelPoseController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Scenes/IntroScene/Scripts/IntroRobotMotion.h"
#include "Scripts/Controls/SphericalCameraController.h"

#include <memory>

namespace kelo {
namespace {

// The camera's start position sets the orbit's radius; the opening glide sets the angles.
constexpr engine::Vec3 kCameraStart {0, 160, -560};
// Look a little above the desk, at the middle of the robot.
constexpr float kLookHeight = 62;
constexpr float kStartZoom = 150;

engine::Camera& BuildCamera(engine::World& world, engine::GameObject& target)
{
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.GetTransform().SetPosition(kCameraStart);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Orthographic;
    camera.orthographicSize = kStartZoom;
    camera.nearClip = 1;
    camera.farClip = 2000;
    camera.clearColor = Theme::kSky;
    auto& orbit = object.AddComponent<SphericalCameraController>();
    orbit.PlayerTr = target;
    orbit.yOffset = kLookHeight;
    return camera;
}

void BuildStage(engine::World& world)
{
    engine::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(engine::LookRotation({0.45f, -1.0f, 0.55f}));
    sun.AddComponent<engine::Light>().intensity = 1.05f;
    engine::GameObject& desk = world.CreateObject("Desk");
    desk.GetTransform().SetPosition({0, -1, 0});
    auto& top = desk.AddComponent<engine::MeshRenderer>(
        engine::MeshBuilder::Cylinder(230, 2, 64), std::make_shared<engine::Material>(Theme::Desk()));
    top.castShadows = false;
}

} // namespace

void TitleScreen::Build(engine::World& world)
{
    ScreenBasics::AddLinkAndInput(world);
    Rig rig = BuildScene(world);
    BuildRobot(world, rig);
    TitleOverlay::Build(world, rig);
    TitleMenu::Build(world, rig);
}

TitleScreen::Rig TitleScreen::BuildScene(engine::World& world)
{
    Rig rig;
    BuildStage(world);
    rig.model = RobotModel::Build(world, nullptr);
    rig.camera = BuildCamera(world, rig.model.root.Required());
    return rig;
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

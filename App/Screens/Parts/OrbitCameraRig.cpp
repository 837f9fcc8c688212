/*
 * Sets up an orthographic camera that orbits a target, and the controls that move it. A View gives
 * the framing in millimetres, and each length goes through the world's scale on its way into a
 * component; angles and the aspect do not. BuildCamera puts the orbit controller on the camera,
 * and BuildControls looks it up there and gives it to both the drag and the preset glide, so the
 * two steer the same orbit.
 */
#include "App/Screens/Parts/OrbitCameraRig.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Image.h"
#include "Scripts/Controls/DragController.h"
#include "Scripts/Controls/PinchZoom.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/UI/CameraMoveWork.h"
#include "Scripts/UI/CameraView.h"

namespace kelo {

// The radius comes to the root of 160 * 160 + 560 * 560, about 582 mm, well inside the clip range
// of 1 to 2000.
OrbitCameraRig::View OrbitCameraRig::RobotOnDeskView()
{
    View view;
    // The start position sets the orbit's radius; the opening glide sets the angles.
    view.start = {0, 160, -560};
    view.lookHeight = 62;
    view.startZoom = 150;
    view.presetZoom = 150;
    view.viewPoints = {{235, 22}, {300, 14}, {160, 30}, {250, 62}};
    return view;
}

// Starts from the desk view, so a change to that view's start or viewpoints applies here too.
OrbitCameraRig::View OrbitCameraRig::DrivingView()
{
    View view = RobotOnDeskView();
    // Lower than the robot's middle: the blocks and the desk under them, not the arm above
    // them, take the middle of the view.
    view.lookHeight = 40;
    view.startZoom = 120;
    view.presetZoom = 120;
    view.framedAspect = 1.4f;
    return view;
}

engine::Camera& OrbitCameraRig::BuildCamera(
    engine::World& world, engine::GameObject& target, const View& view, WorldScale scale)
{
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.GetTransform().SetPosition(scale.Of(view.start));
    auto& camera = object.AddComponent<engine::Camera>();
    camera.projection = engine::Camera::Projection::Orthographic;
    camera.orthographicSize = scale.Of(view.startZoom);
    camera.nearClip = scale.Of(kNearClip);
    camera.farClip = scale.Of(kFarClip);
    camera.clearColor = Theme::kSky;
    auto& orbit = object.AddComponent<SphericalCameraController>();
    orbit.PlayerTr = target;
    orbit.yOffset = scale.Of(view.lookHeight);
    return camera;
}

// `camera` must come from BuildCamera: its orbit controller is dereferenced without a check.
CameraView& OrbitCameraRig::BuildControls(
    engine::World& world, engine::GameObject& canvas, engine::Camera& camera, const View& view, WorldScale scale)
{
    engine::GameObject& area = UiFactory::Fill(canvas, "Orbit Area");
    // Invisible, but gives the area a graphic to receive drags and pinches on.
    area.AddComponent<engine::Image>().color = {0, 0, 0, 0};
    auto& drag = area.AddComponent<DragController>();
    auto& pinch = area.AddComponent<PinchZoom>();
    pinch.targetCamera = camera;
    pinch.orthoZoomMin = scale.Of(kZoomMin);
    pinch.orthoZoomMax = scale.Of(kZoomMax);
    pinch.orthoZoomSpeed = scale.Of(kZoomPerPixel);
    engine::GameObject& work = world.CreateObject("Camera Work");
    auto& orbit = *camera.GetComponent<SphericalCameraController>();
    auto& move = work.AddComponent<CameraMoveWork>();
    move.dragController = drag;
    move.cameraController = orbit;
    auto& glide = work.AddComponent<CameraView>();
    glide.cameraController = orbit;
    glide.zoom = scale.Of(view.presetZoom);
    glide.SetCameraViewPoints(view.viewPoints);
    return glide;
}

} // namespace kelo

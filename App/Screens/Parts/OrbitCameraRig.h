#pragma once

#include "App/Screens/Parts/WorldScale.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class World;
} // namespace engine

namespace kelo {

class CameraView;

// The orbit camera of a 3D view: an orthographic "Main Camera" on a sphere about the world
// origin facing the robot, a drag area over the view that orbits it, a pinch (or the wheel)
// that zooms it, and the view-change button's glide between four preset viewpoints. Lengths
// are millimetres, converted with the world's scale.
class OrbitCameraRig {
public:
    // The zoom limits and speed of a pinch: orthographic size in millimetres, per pixel.
    static constexpr float kZoomMin = 45;
    static constexpr float kZoomMax = 200;
    static constexpr float kZoomPerPixel = 0.1f;
    static constexpr float kNearClip = 1;
    static constexpr float kFarClip = 2000;

    struct View {
        // Where the camera stands at the start: its distance from the origin is the orbit's radius.
        engine::Vec3 start {0, 160, -560};
        // Height of the look point above the target.
        float lookHeight = 0;
        // Orthographic size at the start and at the end of every preset glide.
        float startZoom = 150;
        float presetZoom = 150;
        // Azimuth and elevation in degrees; at least four.
        std::vector<engine::Vec2> viewPoints;
        // Width to height of what the view must show at the preset zoom, for a view framed
        // beside panels.
        float framedAspect = 1;
    };

    // The robot on the desk, seen from the front and looking at the robot's middle.
    static View RobotOnDeskView();
    // The same viewpoints closer in and looking lower, framed beside the driving panels: the
    // robot, the Morv module and the blocks around them are about 1.4 times as wide as they
    // stand tall.
    static View DrivingView();

    // The camera, looking at `target`. Create it before the robot's controller, the controls
    // after it, so each frame the model moves before the camera follows.
    static engine::Camera& BuildCamera(
        engine::World& world, engine::GameObject& target, const View& view, WorldScale scale);
    // "Orbit Area" over the whole of `canvas` and "Camera Work"; returns the view-change
    // button's target.
    static CameraView& BuildControls(
        engine::World& world, engine::GameObject& canvas, engine::Camera& camera, const View& view, WorldScale scale);
};

} // namespace kelo

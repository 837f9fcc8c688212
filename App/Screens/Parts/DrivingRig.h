#pragma once

#include "App/RobotModel.h"
#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/OrbitCameraRig.h"
#include "App/Screens/Parts/WorldScale.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
class World;
} // namespace engine

namespace kelo {

class BLEUIController;
class CameraView;
class ControlLayer;
class ControlShortcuts;
class GamepadSticks;
class PanelCollapse;
class QuarnController;
class QuarnDeviceController;
class SphericalCameraController;
class ViewFraming;

// Everything a physics screen drives the robot with: the physics robot and its "Robot
// Controller" (a connected robot follows through the device controller), the orbit camera,
// Back with the screen's title, the status text, the speed and sound selectors, the view
// button, the device picker and link controls, the four control layouts with keyboard and
// game-controller jog, all on the desk's stage with the robot on the desk. The world is in
// metres. A screen builds the rig first, then its own objects, and wires the shortcuts' panels
// of its own before the first frame.
class DrivingRig {
public:
    static constexpr WorldScale kScale = WorldScale::Metres();

    struct Options {
        // Beside Back.
        std::string title;
        // Of the solid desk top, in millimetres: a brick dropped from high up needs a thick one.
        float deskThickness = DeskStage::kSolidTopThickness;
        // Canvas units along the bottom of "Menu" that a strip of the screen's covers: the rig's
        // panels stand above it.
        float bottomReserve = 0;
        OrbitCameraRig::View view = OrbitCameraRig::DrivingView();
    };

    struct Built {
        RobotModel::Parts model;
        engine::Ref<QuarnController> robot;
        engine::Ref<QuarnDeviceController> device;
        engine::Ref<engine::Camera> camera;
        // Frames the view beside the panels the rig built; a screen adds its own panels.
        engine::Ref<ViewFraming> framing;
        engine::Ref<SphericalCameraController> orbit;
        engine::Ref<CameraView> cameraView;
        engine::Ref<BLEUIController> picker;
        engine::Ref<ControlLayer> controlLayer;
        engine::Ref<PanelCollapse> panelCollapse;
        engine::Ref<ControlShortcuts> shortcuts;
        // "Menu", the canvas of the rig's controls; a screen adds its own there or on a canvas
        // of its own, a bottom-anchored panel `bottom` units up.
        engine::Ref<engine::GameObject> canvas;
        float bottom = 0;
        // "Driving Controls" over the canvas above the bottom reserve: the status text, the
        // selectors, the view button and the control layouts; hidden, nothing jogs the robot.
        // Back, the title and the link stay.
        engine::Ref<engine::GameObject> controls;
    };

    static Built Build(engine::World& world, const Options& options);
    // The screen's help button above the view button, its panel the topmost that Escape closes;
    // added after the screen's own panels. `screenHelp` goes before the driving help.
    static void AddHelp(const Built& rig, const std::string& screenHelp);

private:
    static void BuildRobot(engine::World& world, Built& rig);
    static void BuildController(engine::World& world, Built& rig);
    static void BuildMenu(engine::World& world, const Options& options, Built& rig);
    static void BuildJog(engine::World& world, Built& rig);
};

} // namespace kelo

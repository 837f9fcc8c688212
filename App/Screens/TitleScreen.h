#pragma once

#include "App/RobotModel.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class World;
} // namespace engine

namespace kelo {

class CameraView;
class QuarnDeviceController;
class QuarnPoseController;

// The title screen: the kinematic robot performing the intro motion under the orbit camera,
// with the axis gauges, labels on the model, the world-axes indicator, the device picker, a
// small settings panel, the menu to the other screens and help.
class TitleScreen {
public:
    static constexpr const char* kName = "Title";

    // What the parts of the layout refer to across one another.
    struct Rig {
        RobotModel::Parts model;
        engine::Ref<engine::Camera> camera;
        engine::Ref<QuarnPoseController> robot;
        engine::Ref<QuarnDeviceController> device;
        engine::Ref<CameraView> cameraView;
    };

    static void Build(engine::World& world);

private:
    static void BuildRobot(engine::World& world, Rig& rig);
};

} // namespace kelo

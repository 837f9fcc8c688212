#pragma once

#include "App/UiFactory.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace kelo {

class AbstractRobotController;

// The readouts beside the 3D view: the robot controller's status text ("Status Text") and the
// indicator of how the world's axes run on screen ("World Axes").
class StatusReadouts {
public:
    static void BuildStatusText(engine::GameObject& canvas, AbstractRobotController& robot, const UiFactory::Box& box);
    // The axes start from the centre of `box`; make it about 180 canvas units square to hold
    // the arrows and their letters in every direction.
    static void BuildAxesIndicator(engine::GameObject& canvas, engine::Camera& camera, const UiFactory::Box& box);
};

} // namespace kelo

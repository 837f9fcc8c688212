#pragma once

#include "App/RobotModel.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace kelo {

// Names that follow the robot's two modules on screen ("Tesk", "Morv") and an arrow from the
// arm's tip ("Tip Arrow") along the world's vertical, on the layer "Model Labels" over the
// whole of an overlay canvas.
class ModelLabels {
public:
    static void Build(engine::GameObject& canvas, engine::Camera& camera, const RobotModel::Parts& model);
};

} // namespace kelo

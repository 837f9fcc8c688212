#pragma once

#include "App/RobotModel.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace kelo {

class ArmRobotController;
class QuarnStatusPresenter;

// The four gauges of the arm's axes around the model ("Shoulder Gauge", "Elbow Gauge",
// "Wrist Gauge", "Gripper Gauge", each with its "Value" and "Name"), joined to their axis
// points by lines, on the layer "Axis Gauges" over the whole of an overlay canvas. Gauges
// never cover one another, and each name sits on its own gauge.
class AxisGauges {
public:
    // Side of a gauge's ring, in canvas units.
    static constexpr float kGaugeSide = 150;
    // The name sits on the ring's top right, this tall.
    static constexpr float kNameHeight = 30;
    // Gauges closer than this are moved apart: a ring, its name above it and a small gap.
    static constexpr float kGaugeSpacing = kGaugeSide + kNameHeight + 6;

    static QuarnStatusPresenter& Build(
        engine::GameObject& canvas, engine::Camera& camera, ArmRobotController& robot, const RobotModel::Parts& model);
};

} // namespace kelo

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace kelo {

class PeltoGauge;
class ArmRobotController;

// Four gauges around the kinematic model, one per arm axis: each shows the model's current
// angle, sits out from the middle of the four axis points on screen, and is joined to its
// axis point by a line. Its object, the gauges and the lines share one space centred on the
// canvas, in canvas units.
class QuarnStatusPresenter : public engine::Component {
public:
    static constexpr int kAxisCount = 4;
    // Canvas units from the axis point to its gauge, and the band the gauges stay in.
    static constexpr float kGaugeDistance = 400;
    static constexpr float kGaugeMinY = -200;
    static constexpr float kGaugeMaxY = 300;
    // The line stops this far short of the gauge's centre and of the axis point, together.
    static constexpr float kLineShortening = 190;

    struct Placement {
        engine::Vec2 gauge;
        engine::Vec2 lineCentre;
        float lineLength = 0;
        float lineDegrees = 0;
    };

    engine::Ref<engine::Canvas> targetCanvas;
    // The main camera when unset.
    engine::Ref<engine::Camera> targetCamera;
    // Source of the model's current angles, whichever model it drives.
    engine::Ref<ArmRobotController> robotPoseController;
    engine::Ref<engine::GameObject> axis1;
    engine::Ref<engine::GameObject> axis2;
    engine::Ref<engine::GameObject> axis3;
    engine::Ref<engine::GameObject> axis4;
    engine::Ref<PeltoGauge> axisGauge1;
    engine::Ref<PeltoGauge> axisGauge2;
    engine::Ref<PeltoGauge> axisGauge3;
    engine::Ref<PeltoGauge> axisGauge4;
    // One connecting line: a rectangle whose horizontal size is its length.
    engine::Template lineFactory;
    // Least distance between two gauges' centres, in canvas units: gauges placed closer are
    // moved apart along their band (sideways). 0 leaves every gauge where it was placed.
    float gaugeSpacing = 0;

    const std::vector<engine::Ref<engine::GameObject>>& axes() const { return _axes; }
    const std::vector<engine::Ref<engine::GameObject>>& lines() const { return _lines; }

    // Where the gauges and lines go for these axis points on the canvas. An axis point on the
    // centroid sends its gauge straight up.
    static std::vector<Placement> FromCenter(std::span<const engine::Vec2> axisPoints, float gaugeSpacing = 0);
    // Moves gauges closer than `spacing` to one another apart along x, keeping their order
    // from left to right, by the least movement (the smallest sum of squared shifts). Gauges
    // at least `spacing` apart in y never constrain each other.
    static void SeparateAlongBand(std::span<engine::Vec2> gauges, float spacing);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowValues() const;
    void Place() const;
    engine::Vec2 CanvasPosition(const engine::GameObject& point) const;

    std::vector<engine::Ref<engine::GameObject>> _axes;
    std::vector<engine::Ref<engine::GameObject>> _lines;
    std::unordered_map<engine::ObjectId, engine::Ref<PeltoGauge>> _gauges;
};

} // namespace kelo

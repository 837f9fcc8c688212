/*
 * Each frame copies the model's pose into the gauges, then projects the axis points onto the
 * canvas and arranges gauges and lines around their centroid. Start has to run first: it fills the
 * axis, line and gauge collections that both steps of Update look up by axis index or object id.
 * The layout is worked out by functions that touch no scene object: gauges are placed outward,
 * then pushed apart, and the lines are derived last. Place alone writes the result to the scene.
 */
#include "Quarn/Scripts/QuarnStatusPresenter.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Scripts/ArmRobotController.h"
#include "Scripts/Controls/CanvasPositioningExtensions.h"
#include "UIControls/PeltoGauge.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace kelo {
namespace {

engine::Vec2 Centroid(std::span<const engine::Vec2> points)
{
    engine::Vec2 sum(0);
    for (const engine::Vec2& point : points)
        sum += point;
    // An empty set gives the zero vector instead of dividing by zero.
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// With the centre at (0, 0), a point at (100, 0) gets its gauge at (500, 0). A point at (0, 100)
// would get (0, 500), which the clamp lowers to (0, 300), so a gauge can end up nearer than
// kGaugeDistance.
engine::Vec2 PlaceGauge(engine::Vec2 point, engine::Vec2 centre)
{
    using Presenter = QuarnStatusPresenter;
    const engine::Vec2 away = point - centre;
    const float distance = glm::length(away);
    // A point on the centroid has no direction, and dividing by its zero distance would give NaN
    // coordinates.
    const engine::Vec2 direction = distance > 0 ? away / distance : engine::Vec2(0, 1);
    engine::Vec2 gauge = point + Presenter::kGaugeDistance * direction;
    gauge.y = std::clamp(gauge.y, Presenter::kGaugeMinY, Presenter::kGaugeMaxY);
    return gauge;
}

QuarnStatusPresenter::Placement PlaceLine(engine::Vec2 point, engine::Vec2 gauge)
{
    const engine::Vec2 line = gauge - point;
    // A gauge 400 away gets a line of 210, centred on the midpoint, which leaves 95 free at either
    // end. At 190 or less the result would be zero or negative, so a length of 1 is used.
    const float length = glm::length(line) - QuarnStatusPresenter::kLineShortening;
    return {gauge, (gauge + point) * 0.5f, length > 0 ? length : 1.0f, std::atan2(line.y, line.x) * engine::kRadToDeg};
}

// Gauge `right` must stand at least `gap` to the right of gauge `left`.
struct Apart {
    std::size_t left;
    std::size_t right;
    float gap;
    // What this constraint's projection took away last time, for each of the two.
    float shiftLeft = 0;
    float shiftRight = 0;
};

} // namespace

std::vector<QuarnStatusPresenter::Placement> QuarnStatusPresenter::FromCenter(
    std::span<const engine::Vec2> axisPoints, float gaugeSpacing)
{
    const engine::Vec2 centre = Centroid(axisPoints);
    std::vector<engine::Vec2> gauges;
    for (const engine::Vec2& point : axisPoints)
        gauges.push_back(PlaceGauge(point, centre));
    // Has to come before PlaceLine, so that the lines lead to the shifted gauges.
    SeparateAlongBand(gauges, gaugeSpacing);
    std::vector<Placement> placements;
    for (std::size_t i = 0; i < axisPoints.size(); ++i)
        placements.push_back(PlaceLine(axisPoints[i], gauges[i]));
    return placements;
}

void QuarnStatusPresenter::SeparateAlongBand(std::span<engine::Vec2> gauges, float spacing)
{
    // A point the camera cannot project (on its eye plane) gives no position to keep clear of,
    // and would break the ordering.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < gauges.size(); ++i)
        if (std::isfinite(gauges[i].x) && std::isfinite(gauges[i].y))
            order.push_back(i);
    // Left and right are settled here once, from the positions before any shift. Gauges with equal
    // x keep their index order, so the lower index goes left.
    std::stable_sort(
        order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return gauges[a].x < gauges[b].x; });
    std::vector<Apart> constraints;
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const float dy = gauges[order[j]].y - gauges[order[i]].y;
            // Only x changes later, so dy and the gap stay valid through all passes. With spacing
            // 100 and dy 60 the gap is 80, as 60² + 80² = 100². A spacing of 0 yields no
            // constraint and moves nothing.
            if (std::fabs(dy) < spacing)
                constraints.push_back({order[i], order[j], std::sqrt(spacing * spacing - dy * dy)});
        }
    // Dykstra's alternating projections: each pass projects onto one constraint at a time,
    // first undoing what that constraint moved before, which converges to the least-squares
    // shift rather than just any separated layout.
    constexpr int kMaxPasses = 500;
    constexpr float kSettled = 1e-4f;
    for (int pass = 0; pass < kMaxPasses && !constraints.empty(); ++pass) {
        float moved = 0;
        for (Apart& apart : constraints) {
            const float left = gauges[apart.left].x + apart.shiftLeft;
            const float right = gauges[apart.right].x + apart.shiftRight;
            // Gauges at 0 and 40 with a gap of 80 lack 40, so each moves 20, to -20 and 60. The
            // next pass first undoes that, back to 0 and 40, finds the same 20 again and reports
            // no movement.
            const float half = std::max(0.0f, apart.gap - (right - left)) / 2;
            moved = std::max(moved, std::fabs(left - half - gauges[apart.left].x));
            moved = std::max(moved, std::fabs(right + half - gauges[apart.right].x));
            gauges[apart.left].x = left - half;
            gauges[apart.right].x = right + half;
            apart.shiftLeft = half;
            apart.shiftRight = -half;
        }
        // The movement is measured against the stored positions, so a pass that undoes and repeats
        // its shifts counts as settled. Without settling, the layout of the last pass stands.
        if (moved < kSettled)
            break;
    }
}

void QuarnStatusPresenter::Start()
{
    _axes = {axis1, axis2, axis3, axis4};
    for (int i = 0; i < kAxisCount; ++i)
        _lines.emplace_back(GetWorld().Instantiate(lineFactory, &GetGameObject()));
    const engine::Ref<PeltoGauge> gauges[] = {axisGauge1, axisGauge2, axisGauge3, axisGauge4};
    // Keyed by the axis object's id, so the four axis objects must be distinct: a repeated one
    // would keep just the later gauge.
    for (int i = 0; i < kAxisCount; ++i)
        _gauges[_axes[i].Id()] = gauges[i];
}

void QuarnStatusPresenter::Update()
{
    ShowValues();
    Place();
}

void QuarnStatusPresenter::ShowValues() const
{
    // The model's current angles, not the commanded targets.
    const auto snapshot = QuarnControlInfo::From(robotPoseController.Required().VirtualControlInfo());
    // A pose with fewer than four values leaves the remaining gauges at what they last showed.
    for (int i = 0; i < kAxisCount && i < static_cast<int>(snapshot->Pose.size()); ++i)
        if (PeltoGauge* gauge = _gauges.at(_axes[i].Id()).Get())
            gauge->SetValue(snapshot->Pose[i]);
}

void QuarnStatusPresenter::Place() const
{
    std::vector<engine::Vec2> points;
    for (const auto& axis : _axes)
        points.push_back(CanvasPosition(axis.Required()));
    // All points are collected first because the centroid, and with it each gauge's direction,
    // depends on the whole set.
    const std::vector<Placement> placements = FromCenter(points, gaugeSpacing);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& placement = placements[i];
        if (PeltoGauge* gauge = _gauges.at(_axes[i].Id()).Get())
            gauge->GetTransform().SetLocalPosition({placement.gauge, 0});
        engine::GameObject& line = _lines[i].Required();
        engine::RectTransform& rect = engine::RectTransform::Of(line);
        line.GetTransform().SetLocalPosition({placement.lineCentre, 0});
        rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, placement.lineLength);
        // The rectangle's length lies along its own x axis, so turning it about z by the line's
        // angle points it at the gauge.
        line.GetTransform().SetLocalRotation(engine::AngleAxis(placement.lineDegrees, {0, 0, 1}));
    }
}

engine::Vec2 QuarnStatusPresenter::CanvasPosition(const engine::GameObject& point) const
{
    const engine::Vec3 at = CanvasPositioningExtensions::WorldToCanvasPosition(
        targetCanvas.Required(), point.GetTransform().Position(), targetCamera.Get());
    return {at.x, at.y};
}

} // namespace kelo

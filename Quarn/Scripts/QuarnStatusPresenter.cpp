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
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

QuarnStatusPresenter::Placement PlaceOne(engine::Vec2 point, engine::Vec2 centre)
{
    using Presenter = QuarnStatusPresenter;
    const engine::Vec2 away = point - centre;
    const float distance = glm::length(away);
    const engine::Vec2 direction = distance > 0 ? away / distance : engine::Vec2(0, 1);
    engine::Vec2 gauge = point + Presenter::kGaugeDistance * direction;
    gauge.y = std::clamp(gauge.y, Presenter::kGaugeMinY, Presenter::kGaugeMaxY);
    const engine::Vec2 line = gauge - point;
    const float length = glm::length(line) - Presenter::kLineShortening;
    return {gauge, (gauge + point) * 0.5f, length > 0 ? length : 1.0f, std::atan2(line.y, line.x) * engine::kRadToDeg};
}

} // namespace

std::vector<QuarnStatusPresenter::Placement> QuarnStatusPresenter::FromCenter(std::span<const engine::Vec2> axisPoints)
{
    const engine::Vec2 centre = Centroid(axisPoints);
    std::vector<Placement> placements;
    for (const engine::Vec2& point : axisPoints)
        placements.push_back(PlaceOne(point, centre));
    return placements;
}

void QuarnStatusPresenter::Start()
{
    _axes = {axis1, axis2, axis3, axis4};
    for (int i = 0; i < kAxisCount; ++i)
        _lines.emplace_back(GetWorld().Instantiate(lineFactory, &GetGameObject()));
    const engine::Ref<PeltoGauge> gauges[] = {axisGauge1, axisGauge2, axisGauge3, axisGauge4};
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
    for (int i = 0; i < kAxisCount && i < static_cast<int>(snapshot->Pose.size()); ++i)
        if (PeltoGauge* gauge = _gauges.at(_axes[i].Id()).Get())
            gauge->SetValue(snapshot->Pose[i]);
}

void QuarnStatusPresenter::Place() const
{
    std::vector<engine::Vec2> points;
    for (const auto& axis : _axes)
        points.push_back(CanvasPosition(axis.Required()));
    const std::vector<Placement> placements = FromCenter(points);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& placement = placements[i];
        if (PeltoGauge* gauge = _gauges.at(_axes[i].Id()).Get())
            gauge->GetTransform().SetLocalPosition({placement.gauge, 0});
        engine::GameObject& line = _lines[i].Required();
        engine::RectTransform& rect = engine::RectTransform::Of(line);
        line.GetTransform().SetLocalPosition({placement.lineCentre, 0});
        rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, placement.lineLength);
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

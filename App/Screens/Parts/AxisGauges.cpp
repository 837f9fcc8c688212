#include "App/Screens/Parts/AxisGauges.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnStatusPresenter.h"
#include "Scripts/ArmRobotController.h"
#include "UIControls/PeltoGauge.h"

#include <string>

namespace kelo {
namespace {

constexpr float kFaceSide = 112;

engine::Image& Ring(engine::GameObject& gauge, const char* name, engine::Vec4 color, bool clockwise)
{
    constexpr float side = AxisGauges::kGaugeSide;
    engine::Image& ring = UiFactory::Panel(gauge, name, {{0.5f, 0.5f}, {0, 0}, {side, side}}, color);
    ring.sprite = Theme::Ring();
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = clockwise;
    ring.raycastTarget = false;
    return ring;
}

PeltoGauge& BuildGauge(engine::GameObject& parent, const char* caption, float maxValue)
{
    constexpr float side = AxisGauges::kGaugeSide;
    engine::GameObject& root
        = UiFactory::Empty(parent, std::string(caption) + " Gauge", {{0.5f, 0.5f}, {0, 0}, {side, side}});
    auto& gauge = root.AddComponent<PeltoGauge>();
    gauge.innerImage = Ring(root, "Inner", Theme::kGaugeTrack, false);
    gauge.sizerImage = Ring(root, "Sizer", Theme::kAccent, true);
    engine::Image& face
        = UiFactory::Panel(root, "Face", {{0.5f, 0.5f}, {0, 0}, {kFaceSide, kFaceSide}}, Theme::kGaugeFace);
    face.sprite = Theme::Disc();
    face.raycastTarget = false;
    engine::Text& value = UiFactory::Label(root, "Value", {{0.5f, 0.5f}, {0, 0}, {kFaceSide, 40}}, "", 32);
    value.bold = true;
    value.alignment = engine::TextAnchor::MiddleCenter;
    // No width: the name ends where the gauge puts its side (PeltoGauge::kNameOffset) and runs
    // back over the ring, so it stays on its own gauge and clear of a neighbour's.
    constexpr float nameY = side / 2 + AxisGauges::kNameHeight / 2 + 2;
    engine::Text& name
        = UiFactory::Label(root, "Name", {{0.5f, 0.5f}, {0, nameY}, {0, AxisGauges::kNameHeight}}, "", 24);
    name.color = Theme::kTextDark;
    name.bold = true;
    gauge.valueText = value;
    gauge.nameText = name;
    gauge.Name = caption;
    gauge.MaxValue = maxValue;
    // Every name on one side, so names of gauges side by side never meet.
    gauge.isNameLeft = false;
    return gauge;
}

engine::Template LineTemplate()
{
    return {"Gauge Line", [](engine::GameObject& root) {
                auto& rect = engine::RectTransform::Of(root);
                rect.SetSizeDelta({1, 3});
                auto& image = root.AddComponent<engine::Image>();
                image.color = Theme::kLine;
                image.raycastTarget = false;
            }};
}

} // namespace

QuarnStatusPresenter& AxisGauges::Build(
    engine::GameObject& canvas, engine::Camera& camera, ArmRobotController& robot, const RobotModel::Parts& model)
{
    engine::GameObject& layer = UiFactory::Fill(canvas, "Axis Gauges");
    auto& presenter = layer.AddComponent<QuarnStatusPresenter>();
    presenter.targetCanvas = *canvas.GetComponent<engine::Canvas>();
    presenter.targetCamera = camera;
    presenter.robotPoseController = robot;
    // The turntable's foot rather than its top: the shoulder's gauge then leaves downwards and
    // the elbow's sideways, instead of both landing side by side on the bottom of their band.
    presenter.axis1 = model.root;
    presenter.axis2 = model.axisPoints[1];
    presenter.axis3 = model.axisPoints[2];
    presenter.axis4 = model.axisPoints[3];
    presenter.axisGauge1 = BuildGauge(layer, "Shoulder", 180);
    presenter.axisGauge2 = BuildGauge(layer, "Elbow", 180);
    presenter.axisGauge3 = BuildGauge(layer, "Wrist", 180);
    presenter.axisGauge4 = BuildGauge(layer, "Gripper", 90);
    presenter.lineFactory = LineTemplate();
    presenter.gaugeSpacing = kGaugeSpacing;
    return presenter;
}

} // namespace kelo

/*
 * Creates two displays and connects each to the component that keeps it current. The status text
 * and its expressor share one object, while the axes indicator is an empty object holding three
 * arrows for CoordinateSystemDisplayer to direct from the camera's view. Nothing here updates by
 * itself after building.
 */
#include "App/Screens/Parts/StatusReadouts.h"

#include "App/Theme.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/AbstractRobotController.h"
#include "Scripts/Controls/CoordinateSystemDisplayer.h"
#include "Tesk/Scripts/QuarnStatusInfoExpressor.h"

#include <string>

namespace kelo {
namespace {

engine::GameObject& AxisArrow(engine::GameObject& indicator, const char* letter, engine::Vec4 color)
{
    // The pivot is at the bar's left end, placed on the indicator's centre, so turning the arrow
    // swings it around the common origin.
    engine::Image& arrow
        = UiFactory::Panel(indicator, std::string("Axis ") + letter, {{0.5f, 0.5f}, {0, 0}, {50, 4}, {0, 0.5f}}, color);
    arrow.raycastTarget = false;
    // Anchored 12 beyond the tip, 62 from the origin, and a child of the bar, so the letter
    // travels with it.
    engine::Text& label = UiFactory::Label(arrow.GetGameObject(), "Letter", {{1, 0.5f}, {12, 0}, {24, 24}}, letter, 18);
    label.bold = true;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    return arrow.GetGameObject();
}

} // namespace

void StatusReadouts::BuildStatusText(
    engine::GameObject& canvas, AbstractRobotController& robot, const UiFactory::Box& box)
{
    engine::Text& status = UiFactory::Label(canvas, "Status Text", box, "", Theme::kBodySize);
    status.color = Theme::kTextDark;
    auto& expressor = status.GetGameObject().AddComponent<QuarnStatusInfoExpressor>();
    expressor.robotPoseController = robot;
    expressor.statusInfo = status;
}

void StatusReadouts::BuildAxesIndicator(engine::GameObject& canvas, engine::Camera& camera, const UiFactory::Box& box)
{
    engine::GameObject& indicator = UiFactory::Empty(canvas, "World Axes", box);
    auto& axes = indicator.AddComponent<CoordinateSystemDisplayer>();
    // The canvas argument must be the object that carries the Canvas component itself, as it is
    // dereferenced directly.
    axes.targetCanvas = *canvas.GetComponent<engine::Canvas>();
    axes.targetCamera = camera;
    // The three arrows start out lying on one another and differ just in letter and colour until
    // they are turned.
    axes.axisX = AxisArrow(indicator, "X", Theme::kAxisX);
    axes.axisY = AxisArrow(indicator, "Y", Theme::kAxisY);
    axes.axisZ = AxisArrow(indicator, "Z", Theme::kAxisZ);
}

} // namespace kelo

/*
 * Builds the control column in the canvas's bottom right corner: four layouts that drive one
 * QuarnController, by axis angles or by tip coordinates, each with sliders or with joysticks.
 * Every layout is a panel with an input component whose fields are filled with the sliders or
 * sticks made for it. Input goes from those widgets through the input component to the robot; on
 * the slider layouts the robot's OnAxesChanged brings the values back as text. ControlLayer holds
 * the four layouts and the buttons that switch between them, and PanelCollapse folds the column
 * away. Build ties these together and returns the parts that other code may need.
 */
#include "App/Screens/ControlLayouts.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/DegreeMark.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnAngleJoystickController.h"
#include "Quarn/Scripts/QuarnAngleTouchController.h"
#include "Quarn/Scripts/QuarnCoordicateJoystickController.h"
#include "Quarn/Scripts/QuarnCoordinateTouchController.h"
#include "Scripts/Controls/LinearDragController.h"
#include "Scripts/Controls/LiveText.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/PanelCollapse.h"
#include "Tesk/Scripts/QuarnController.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using Box = UiFactory::Box;

// These sizes depend on one another. Rows of 36 at a pitch of 44 leave a gap of 8. A cell of 146
// holds a stick of 104, a gap of 2 and a caption of 34, with 6 to spare. Three cells of 148 and
// two pads take 468 of the column's width.
constexpr float kMargin = 16;
constexpr float kPad = 12;
constexpr float kHeader = 34;
constexpr float kRowPitch = 44;
constexpr float kRowHeight = 36;
constexpr float kStickSide = 104;
constexpr float kCellWidth = 148;
constexpr float kCellHeight = 146;
constexpr float kButtonHeight = 44;

// The coordinate slider and stick of the gripper both close it to the left.
constexpr const char* kGripperCaption = "Gripper: left closes";

// In the order of the robot's axes: the index here is also the index into Axes().
const char* const kAxisNames[6] = {"Shoulder", "Elbow", "Wrist", "Gripper", "Morv shoulder", "Morv elbow"};

std::string Whole(float value)
{
    return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

std::string Degrees(float value)
{
    return Whole(value) + engine::kDegreeMark;
}

// A layout's panel in the bottom right corner with its title.
engine::GameObject& LayoutPanel(engine::GameObject& layer, const char* name, const char* title, float height)
{
    // Anchor and pivot are both the bottom right corner, so a taller layout grows upward and all
    // four keep the same lower edge.
    engine::GameObject& panel = UiFactory::Panel(
        layer, name, {{1, 0}, {-kMargin, kMargin}, {ControlLayouts::kColumnWidth, height}, {1, 0}}, Theme::kPanel)
                                    .GetGameObject();
    engine::Text& caption = UiFactory::Label(panel, "Layout Title",
        {{0, 1}, {kPad, -6}, {ControlLayouts::kColumnWidth - 2 * kPad, 26}, {0, 1}}, title, Theme::kBodySize);
    caption.bold = true;
    return panel;
}

// Six rows need 34 + 6 * 44 + 6 = 304, four rows 216. The last row's own gap of 8 is part of its
// pitch.
float RowsHeight(int rows)
{
    return kHeader + static_cast<float>(rows) * kRowPitch + kPad / 2;
}

using AxisCaptions = std::array<std::vector<engine::Ref<engine::Text>>, 6>;

// Both members refer to components living on the panel's objects, so they stay usable after this
// struct, often a temporary, is gone.
struct SliderRowParts {
    LinearDragController& slider;
    engine::Text& caption;
};

// One slider row: its caption, the drag track named `name` and the value it drives, shown
// again whenever `changed` is raised.
SliderRowParts SliderRow(engine::GameObject& panel, int row, const std::string& name, const std::string& caption,
    bool invert, engine::EventSink<> changed, std::function<std::string()> value)
{
    // Offsets from the panel's top edge count downward, which is why the boxes below use -top. Row
    // 2 starts at 34 + 2 * 44 = 122.
    const float top = kHeader + static_cast<float>(row) * kRowPitch;
    engine::Text& label = UiFactory::Label(
        panel, name + " Caption", {{0, 1}, {kPad, -top}, {150, kRowHeight}, {0, 1}}, caption, Theme::kBodySize);
    label.alignment = engine::TextAnchor::MiddleLeft;
    engine::Image& track
        = UiFactory::Panel(panel, name, {{0, 1}, {kPad + 156, -top}, {210, kRowHeight}, {0, 1}}, Theme::kButtonQuiet);
    engine::Text& hint = UiFactory::Label(
        track.GetGameObject(), "Hint", {{0.5f, 0.5f}, {0, 0}, {200, kRowHeight}}, "<   drag   >", Theme::kSmallSize);
    hint.alignment = engine::TextAnchor::MiddleCenter;
    hint.color = Theme::kTextDim;
    auto& slider = track.GetGameObject().AddComponent<LinearDragController>();
    slider.invert = invert;
    // The width is what the row has left: 156 to the track, 210 for the track and a gap of 6 make
    // 372, and the pads at both sides go off too. A wider track needs the 372 changed with it.
    engine::Text& shown = UiFactory::Label(panel, name + " Value",
        {{1, 1}, {-kPad, -top}, {ControlLayouts::kColumnWidth - 2 * kPad - 372, kRowHeight}, {1, 1}}, "",
        Theme::kBodySize);
    shown.alignment = engine::TextAnchor::MiddleRight;
    shown.bold = true;
    // The label starts empty. LiveText gets the function rather than a finished string, so each
    // update reads the robot's state at that moment.
    shown.GetGameObject().AddComponent<LiveText>().Follow(changed, std::move(value));
    return {slider, label};
}

// References to components on the panel, under the same rule as SliderRowParts.
struct StickCellParts {
    engine::Joystick& stick;
    engine::Text& caption;
};

// One joystick with its caption below, in a grid cell of the panel.
StickCellParts StickCell(
    engine::GameObject& panel, int column, int row, const std::string& name, const std::string& caption)
{
    // The middle of the cell, since the boxes below have their pivot at the centre of their top
    // edge: columns 0, 1 and 2 give 86, 234 and 382.
    const float x = kPad + static_cast<float>(column) * kCellWidth + kCellWidth / 2;
    const float top = kHeader + static_cast<float>(row) * kCellHeight;
    engine::Image& base
        = UiFactory::Panel(panel, name, {{0, 1}, {x, -top}, {kStickSide, kStickSide}, {0.5f, 1}}, {1, 1, 1, 0.16f});
    base.sprite = Theme::Disc();
    engine::Image& knob = UiFactory::Panel(base.GetGameObject(), "Handle",
        {{0.5f, 0.5f}, {0, 0}, {kStickSide * 0.42f, kStickSide * 0.42f}}, Theme::kButton);
    knob.sprite = Theme::Disc();
    // The handle lies over the middle of the base. Were it a raycast target, it would catch the
    // presses meant for the Joystick on the base.
    knob.raycastTarget = false;
    auto& stick = base.GetGameObject().AddComponent<engine::Joystick>();
    stick.handle = engine::RectTransform::Of(knob.GetGameObject());
    stick.handleRange = 0.6f;
    stick.deadZone = 0.08f;
    engine::Text& label = UiFactory::Label(panel, name + " Caption",
        {{0, 1}, {x, -(top + kStickSide + 2)}, {kCellWidth - 4, 34}, {0.5f, 1}}, caption, Theme::kSmallSize);
    label.alignment = engine::TextAnchor::UpperCenter;
    return {stick, label};
}

// Zero-based, so this is the axis shown to the user as number 4.
constexpr int kGripperAxis = 3;

// The gripper's caption says which way closes it; the other axes' only name them.
std::string AxisCaption(int index)
{
    // Index 0 gives "1  Shoulder" and index 3 gives "4  Gripper: left closes".
    return std::to_string(index + 1) + "  " + (index == kGripperAxis ? kGripperCaption : kAxisNames[index]);
}

// Makes one slider row for each axis. The row's slider goes into the input's field for that axis
// and its caption into the list for that axis, so other code can change the caption later.
engine::GameObject& AngleTouchLayer(engine::GameObject& layer, QuarnController& robot, AxisCaptions& captions)
{
    engine::GameObject& panel = LayoutPanel(
        layer, "Angle Touch Layer", "Angles: drag right to raise; left closes the gripper", RowsHeight(6));
    auto& input = panel.AddComponent<QuarnAngleTouchController>();
    input.motionController = robot;
    // Pointers to the input's six separate fields, so the loop can fill them by index. Their order
    // must be the axis order, or a slider would turn one axis and show the angle of another.
    engine::Ref<LinearDragController>* sliders[]
        = {&input.axis1, &input.axis2, &input.axis3, &input.axis4, &input.axis5, &input.axis6};
    // The value functions outlive this call, so they hold the robot by Ref and test it at each use
    // instead of keeping a plain reference.
    const engine::Ref<QuarnController> self(robot);
    for (int i = 0; i < 6; ++i) {
        // The input lowers an axis for a drag toward the slider's +x: inverted, right raises it.
        // The gripper is left so, as on the tip layout and the sticks: a drag to the left closes it.
        const bool invert = i != kGripperAxis;
        const SliderRowParts row = SliderRow(
            panel, i, "Axis " + std::to_string(i + 1), AxisCaption(i), invert, robot.OnAxesChanged(), [self, i] {
                // The text stays empty while the robot is gone or does not have its six axes,
                // which also keeps the index below in range.
                const QuarnController* target = self.Get();
                return target && target->Axes().size() == 6 ? Degrees(target->Axes()[static_cast<std::size_t>(i)]) : "";
            });
        *sliders[i] = row.slider;
        // Appended rather than assigned, because the joystick layout adds its own caption to the
        // same list.
        captions[static_cast<std::size_t>(i)].emplace_back(row.caption);
    }
    return panel;
}

engine::GameObject& CoordinateTouchLayer(engine::GameObject& layer, QuarnController& robot)
{
    engine::GameObject& panel = LayoutPanel(
        layer, "Coordinate Touch Layer", "Tip: drag a slider right to raise its coordinate", RowsHeight(4));
    auto& input = panel.AddComponent<QuarnCoordinateTouchController>();
    input.motionController = robot;
    const engine::Ref<QuarnController> self(robot);
    // Makes the value function for one coordinate: tip(0) yields a function that reads x at each
    // call and gives text such as "120 mm". The inner function copies self and coordinate, so it
    // does not depend on this scope.
    const auto tip = [self](int coordinate) {
        return [self, coordinate]() -> std::string {
            const QuarnController* target = self.Get();
            if (!target || target->Axes().size() != 6)
                return "";
            return Whole(target->TeskPosition()[coordinate]) + " mm";
        };
    };
    // X and Z rise with a drag toward +x; Y falls, so it is inverted. The gripper falls too and
    // is left so: a drag to the left closes it, as its stick does.
    input.tesk_x = SliderRow(panel, 0, "Tesk X", "Tip x", false, robot.OnAxesChanged(), tip(0)).slider;
    input.tesk_y = SliderRow(panel, 1, "Tesk Y", "Tip y", true, robot.OnAxesChanged(), tip(1)).slider;
    input.tesk_z = SliderRow(panel, 2, "Tesk Z", "Tip z (up)", false, robot.OnAxesChanged(), tip(2)).slider;
    // The gripper has no tip coordinate, so its row shows the angle of axis index 3, in degrees,
    // like its row on the angle layout.
    input.tesk_gripper = SliderRow(panel, 3, "Tesk Gripper", kGripperCaption, false, robot.OnAxesChanged(), [self] {
        const QuarnController* target = self.Get();
        return target && target->Axes().size() == 6 ? Degrees(target->Axes()[3]) : "";
    }).slider;
    return panel;
}

// The stick counterpart of AngleTouchLayer, with the same order of axes and the same caption
// lists. The sticks have no value label, so nothing here follows OnAxesChanged.
engine::GameObject& AngleJoystickLayer(engine::GameObject& layer, QuarnController& robot, AxisCaptions& captions)
{
    engine::GameObject& panel = LayoutPanel(
        layer, "Angle Joystick Layer", "Angles: push a stick left or right", kHeader + 2 * kCellHeight + kPad / 2);
    auto& input = panel.AddComponent<QuarnAngleJoystickController>();
    input.motionController = robot;
    engine::Ref<engine::Joystick>* sticks[]
        = {&input.axis1, &input.axis2, &input.axis3, &input.axis4, &input.axis5, &input.axis6};
    for (int i = 0; i < 6; ++i) {
        // Three sticks in a row: i = 2 goes to column 2 of row 0 and i = 4, axis 5, to column 1 of
        // row 1. The panel's height above counts on exactly two rows.
        const StickCellParts cell
            = StickCell(panel, i % 3, i / 3, "Axis " + std::to_string(i + 1) + " Stick", AxisCaption(i));
        // The input drives one axis per stick, so only the sideways push may count, as the panel's
        // title says.
        cell.stick.axisOptions = engine::Joystick::AxisOptions::Horizontal;
        *sticks[i] = cell.stick;
        captions[static_cast<std::size_t>(i)].emplace_back(cell.caption);
    }
    return panel;
}

engine::GameObject& CoordinateJoystickLayer(engine::GameObject& layer, QuarnController& robot)
{
    engine::GameObject& panel = LayoutPanel(
        layer, "Coordinate Joystick Layer", "Tip: push a stick to move the tip", kHeader + kCellHeight + kPad / 2);
    auto& input = panel.AddComponent<QuarnCoordicateJoystickController>();
    input.motionController = robot;
    // This stick keeps its default axis options, as it serves two coordinates; the other two
    // sticks are each limited to one direction.
    input.xystick = StickCell(panel, 0, 0, "XY Stick", "Tip x and y").stick;
    engine::Joystick& z = StickCell(panel, 1, 0, "Z Stick", "Tip z (up)").stick;
    z.axisOptions = engine::Joystick::AxisOptions::Vertical;
    input.zstick = z;
    engine::Joystick& gripper = StickCell(panel, 2, 0, "Gripper Stick", kGripperCaption).stick;
    gripper.axisOptions = engine::Joystick::AxisOptions::Horizontal;
    input.gripper = gripper;
    return panel;
}

// The pivot is the button's bottom right corner, so x is its right edge and the height
// kColumnHeight - kButtonHeight makes its top flush with the column's. The width leaves a gap of
// 10 between two buttons side by side.
engine::GameObject& SwitchButton(engine::GameObject& layer, const char* name, const char* caption, float x,
    ControlLayer& control, void (ControlLayer::*handler)())
{
    return UiFactory::MakeButton(layer, name,
        {{1, 0}, {x, ControlLayouts::kColumnHeight - kButtonHeight},
            {(ControlLayouts::kColumnWidth - 10) / 2, kButtonHeight}, {1, 0}},
        caption, engine::Bind(control, handler), Theme::kButtonQuiet)
        .GetGameObject();
}

} // namespace

ControlLayouts::Built ControlLayouts::Build(engine::GameObject& canvas, QuarnController& robot)
{
    // The column keeps the right and bottom margins the layouts are placed by.
    engine::GameObject& column
        = UiFactory::Empty(canvas, "Control Panel", {{1, 0}, {0, 0}, {kColumnWidth + kMargin, kColumnHeight}, {1, 0}});
    engine::GameObject& layer = UiFactory::Fill(column, "Control Layer");
    auto& control = layer.AddComponent<ControlLayer>();
    // The right edge of the left-hand buttons: one button width, (kColumnWidth - 10) / 2, and the
    // gap of 10 further left than the right-hand ones at -kMargin.
    const float left = -kMargin - (kColumnWidth + 10) / 2;
    // The four buttons share two places: tip and axes on the left, joysticks and sliders on the
    // right. Each caption names what a press switches to, so only one of a pair should show at a
    // time.
    control.coordinateControlButton = SwitchButton(layer, "Coordinate Control Button", "Move the tip", left, control,
        &ControlLayer::OnCoordinateControlButtonClicked);
    control.angleControlButton = SwitchButton(
        layer, "Angle Control Button", "Turn the axes", left, control, &ControlLayer::OnAngleControlButtonClicked);
    control.joystickControlButton = SwitchButton(layer, "Joystick Control Button", "Use joysticks", -kMargin, control,
        &ControlLayer::OnJoystickControlButtonClicked);
    control.touchControlButton = SwitchButton(
        layer, "Touch Control Button", "Use sliders", -kMargin, control, &ControlLayer::OnTouchControlButtonClicked);
    // The bar is a child of the canvas and not of the column it folds, so it can stay on screen to
    // open the column again. Its caption and click handler are still empty and follow below.
    const auto bar = UiFactory::MakeCaptionedButton(canvas, "Panel Collapse Button",
        {{1, 0}, {-kMargin, kColumnHeight + kBarGap}, {kColumnWidth, kBarHeight}, {1, 0}}, "", nullptr,
        Theme::kButtonQuiet);
    auto& collapse = bar.widget.GetGameObject().AddComponent<PanelCollapse>();
    collapse.panel = column;
    collapse.caption = bar.caption;
    // The same position as the bar was created with, just above the column. Folded, the bar drops
    // to the bottom margin, where the layouts were.
    collapse.openPosition = {-kMargin, kColumnHeight + kBarGap};
    collapse.foldedPosition = {-kMargin, kMargin};
    collapse.collapseCaption = "Hide the controls  \u25BE";
    collapse.expandCaption = "Show the controls  \u25B4";
    // Called once the panel, captions and positions are set, so the bar starts in the open state
    // with everything it needs in place.
    collapse.SetCollapsed(false);
    bar.widget.OnClick().AddListener(engine::Bind(collapse, &PanelCollapse::Toggle));
    // Created before the layouts because the two angle layouts fill its axisCaptions by reference.
    // Afterwards each of the six lists holds two captions, the slider's first and the stick's
    // second; swapping the calls below would swap them.
    Built built {control, column, collapse, {}};
    control.angleTouchLayer = AngleTouchLayer(layer, robot, built.axisCaptions);
    control.coordinateTouchLayer = CoordinateTouchLayer(layer, robot);
    control.angleJoystickLayer = AngleJoystickLayer(layer, robot, built.axisCaptions);
    control.coordinateJoystickLayer = CoordinateJoystickLayer(layer, robot);
    return built;
}

} // namespace kelo

/*
 * Builds the panel for adjusting the robot's home position, and the button that opens and closes
 * it. Build attaches a HomePositionSetting to the panel, links it to the control layer, then lays
 * out one row per axis, whose minus and plus presses go to that setting while calibration goes
 * straight to the robot. The factory reset passes through the confirmation dialog first. The click
 * handlers keep Ref handles and look their target up at each click, so a press does nothing once
 * the target is gone.
 */
#include "App/Screens/HomePanelLayout.h"

#include "App/Screens/ControlLayouts.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/HomePositionSetting.h"
#include "Tesk/Scripts/QuarnController.h"

#include <string>

namespace kelo {
namespace {

constexpr float kMargin = 16;
constexpr float kPad = 12;
constexpr float kHeader = 34;
constexpr float kRowPitch = 44;
constexpr float kRowHeight = 36;
// 34 + 6 * 44 + 58 = 356. The last row starts at 34 + 5 * 44 = 254 and ends at 290; the bottom
// buttons, 44 tall on a 12 margin, start at 300, which leaves a gap of 10.
constexpr float kPanelHeight = kHeader + 6 * kRowPitch + 58;

// Indexed by the same axis number, 0 to 5, that goes to Increase, Decrease and Calibration, so
// reordering the names would mislabel the buttons. Users see the number plus one.
const char* const kAxisNames[6] = {"Shoulder", "Elbow", "Wrist", "Gripper", "Morv shoulder", "Morv elbow"};

void AxisRow(engine::GameObject& panel, HomePositionSetting& setting, QuarnController& robot, int axis)
{
    const std::string n = std::to_string(axis + 1);
    const float top = kHeader + static_cast<float>(axis) * kRowPitch;
    engine::Text& name = UiFactory::Label(panel, "Axis " + n + " Name",
        {{0, 1}, {kPad, -top}, {140, kRowHeight}, {0, 1}}, n + "  " + kAxisNames[axis], Theme::kBodySize);
    name.alignment = engine::TextAnchor::MiddleLeft;
    const engine::Ref<HomePositionSetting> self(setting);
    UiFactory::MakeButton(
        panel, "Axis " + n + " Minus", {{0, 1}, {kPad + 146, -top}, {44, kRowHeight}, {0, 1}}, "-",
        [self, axis] {
            if (HomePositionSetting* target = self.Get())
                target->Decrease(axis);
        },
        Theme::kButtonQuiet);
    engine::Text& angle = UiFactory::Label(
        panel, "Axis " + n + " Angle", {{0, 1}, {kPad + 194, -top}, {60, kRowHeight}, {0, 1}}, "", Theme::kBodySize);
    angle.alignment = engine::TextAnchor::MiddleCenter;
    angle.bold = true;
    // Appended, not indexed: rows must be built in axis order, once each, for entry i to be the
    // angle of axis i.
    setting.textAxes.emplace_back(angle);
    UiFactory::MakeButton(
        panel, "Axis " + n + " Plus", {{0, 1}, {kPad + 258, -top}, {44, kRowHeight}, {0, 1}}, "+",
        [self, axis] {
            if (HomePositionSetting* target = self.Get())
                target->Increase(axis);
        },
        Theme::kButtonQuiet);
    const engine::Ref<QuarnController> controller(robot);
    UiFactory::MakeButton(
        panel, "Calibrate " + n, {{1, 1}, {-kPad, -top}, {130, kRowHeight}, {1, 1}}, "Calibrate",
        [controller, axis] {
            if (QuarnController* target = controller.Get())
                target->Calibration(axis);
        },
        Theme::kButtonQuiet);
}

} // namespace

HomePanelLayout::Built HomePanelLayout::Build(
    engine::GameObject& parent, QuarnController& robot, ControlLayer& controlLayer, ConfirmationDialog& dialog)
{
    engine::GameObject& panel = UiFactory::Panel(parent, "Home Panel",
        {{1, 0}, {-kMargin, kMargin}, {ControlLayouts::kColumnWidth, kPanelHeight}, {1, 0}}, Theme::kPanel)
                                    .GetGameObject();
    engine::Text& title = UiFactory::Label(panel, "Home Title",
        {{0, 1}, {kPad, -6}, {ControlLayouts::kColumnWidth - 2 * kPad, 26}, {0, 1}}, "Home position: a degree a press",
        Theme::kBodySize);
    title.bold = true;
    auto& setting = panel.AddComponent<HomePositionSetting>();
    setting.controller = robot;
    setting.panel = panel;
    // Gives the control layer its handle on the setting, so this has to follow the AddComponent
    // above.
    controlLayer.homePanel = setting;
    for (int axis = 0; axis < 6; ++axis)
        AxisRow(panel, setting, robot, axis);

    const engine::Ref<QuarnController> controller(robot);
    const engine::Ref<ConfirmationDialog> confirm(dialog);
    UiFactory::MakeButton(
        panel, "Factory Reset Button", {{0, 0}, {kPad, kPad}, {200, 44}, {0, 0}}, "Factory reset",
        [controller, confirm] {
            // A press only asks. FactoryInit sits in the callback handed to the dialog, which
            // looks the robot up again because time passes between question and answer.
            if (ConfirmationDialog* target = confirm.Get())
                target->Ask(
                    "Reset the robot to its factory settings?\nIts calibration is lost.", "Reset", [controller] {
                        if (QuarnController* robotNow = controller.Get())
                            robotNow->FactoryInit();
                    });
        },
        Theme::kDanger);
    const engine::Ref<HomePositionSetting> self(setting);
    // Captures the handle by value, since the copies held by the buttons and by Built outlive this
    // call.
    const auto show = [self](bool open) {
        if (HomePositionSetting* target = self.Get())
            target->Show(open);
    };
    UiFactory::MakeButton(
        panel, "Home Close Button", {{1, 0}, {-kPad, kPad}, {140, 44}, {1, 0}}, "Close", [show] { show(false); },
        Theme::kButton);
    engine::Button& opener = UiFactory::MakeButton(
        parent, "Home Button", {{0, 0}, {kMargin, 112}, {250, 44}, {0, 0}}, "Home position",
        [self, show] {
            // The button toggles by the panel's real state, not a flag of its own, so it stays
            // right after Close or another caller of show has changed it.
            const HomePositionSetting* target = self.Get();
            show(!(target && target->panel && target->panel->ActiveSelf()));
        },
        Theme::kButtonQuiet);
    // Starts closed, without going through Show; the first press of the opener therefore opens it.
    panel.SetActive(false);
    return {panel, show, opener};
}

} // namespace kelo

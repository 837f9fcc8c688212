/*
 * Builds a settings panel whose rows are stacked by counting the panel's children. Build adds the
 * two selectors, shows the robot's current values in them and only then hands them to the robot
 * controller; AddToggle appends further rows later. Each addition ends by fitting the panel's
 * height to the new count.
 */
#include "App/Screens/Parts/SpeedSoundPanel.h"

#include "App/Theme.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Scripts/ArmRobotController.h"

namespace kelo {

engine::GameObject& SpeedSoundPanel::Build(
    engine::GameObject& canvas, ArmRobotController& robot, Use use, const UiFactory::Box& box)
{
    engine::GameObject& panel = UiFactory::Panel(canvas, "Settings", box, Theme::kPanel).GetGameObject();
    const bool demo = use == Use::ShowsDemo;
    engine::Dropdown& speed
        = Selector(panel, "Speed Dropdown", demo ? "Demo speed" : "Speed", {"1", "2", "3", "4", "5"}, use);
    engine::Dropdown& sound
        = Selector(panel, "Sound Dropdown", demo ? "Demo sound" : "Sound", {"Off", "1", "2", "3"}, use);
    const auto now = QuarnControlInfo::From(robot.ControlInfo());
    // Speeds count from 1 and options from 0, so speed 3 selects index 2. Sound needs no shift
    // because "Off" is option 0. Notify::No keeps showing the values from counting as a user's
    // choice.
    speed.SetValue(now->Speed - 1, engine::Notify::No);
    sound.SetValue(now->Sound, engine::Notify::No);
    robot.speedDropdown = speed;
    robot.soundDropdown = sound;
    FitHeight(panel);
    return panel;
}

engine::Toggle& SpeedSoundPanel::AddToggle(
    engine::GameObject& panel, const std::string& name, const std::string& caption)
{
    // The size delta equals the panel's width only if its box is not stretched horizontally; 200
    // gives rows of 184.
    const float width = engine::RectTransform::Of(panel).SizeDelta().x - 2 * kMargin;
    engine::Toggle& toggle = UiFactory::MakeToggle(
        panel, name, {{0.5f, 1}, {0, -NextRowTop(panel)}, {width, kRowHeight + 2}, {0.5f, 1}}, caption);
    FitHeight(panel);
    return toggle;
}

engine::Dropdown& SpeedSoundPanel::Selector(
    engine::GameObject& panel, const char* name, const char* caption, std::vector<std::string> options, Use use)
{
    const float width = engine::RectTransform::Of(panel).SizeDelta().x - 2 * kMargin;
    // The row's top is computed before the dropdown becomes a child, so the new row does not count
    // itself.
    engine::Dropdown& dropdown = UiFactory::MakeDropdown(
        panel, name, {{0.5f, 1}, {0, -NextRowTop(panel)}, {width, kRowHeight}, {0.5f, 1}}, caption, std::move(options));
    if (use == Use::ShowsDemo) {
        // A readout, not a control: no face to press, and a click opens nothing.
        dropdown.interactable = false;
        dropdown.GetGameObject().GetComponent<engine::Image>()->color = {0, 0, 0, 0};
    }
    return dropdown;
}

float SpeedSoundPanel::NextRowTop(const engine::GameObject& panel)
{
    // Rows start at 8, 46, 84 and so on. A direct child that is not a row would push the later
    // ones down.
    return kMargin + static_cast<float>(panel.Children().size()) * kRowPitch;
}

void SpeedSoundPanel::FitHeight(engine::GameObject& panel)
{
    engine::RectTransform& rect = engine::RectTransform::Of(panel);
    // Two rows give 84 + 4 = 88, and a third makes it 126. The width is kept.
    rect.SetSizeDelta({rect.SizeDelta().x, NextRowTop(panel) + kMargin / 2});
}

} // namespace kelo

#include "App/Screens/Parts/SpeedSoundPanel.h"

#include "App/Theme.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/ArmRobotController.h"

namespace kelo {

engine::GameObject& SpeedSoundPanel::Build(
    engine::GameObject& canvas, ArmRobotController& robot, const UiFactory::Box& box)
{
    engine::GameObject& panel = UiFactory::Panel(canvas, "Settings", box, Theme::kPanel).GetGameObject();
    const float width = box.size.x - 2 * kMargin;
    auto& speed = UiFactory::MakeDropdown(panel, "Speed",
        {{0.5f, 1}, {0, -NextRowTop(panel)}, {width, kRowHeight}, {0.5f, 1}}, "Speed", {"1", "2", "3", "4", "5"});
    auto& sound = UiFactory::MakeDropdown(panel, "Sound",
        {{0.5f, 1}, {0, -NextRowTop(panel)}, {width, kRowHeight}, {0.5f, 1}}, "Sound", {"Off", "1", "2", "3"});
    robot.speedDropdown = speed;
    robot.soundDropdown = sound;
    FitHeight(panel);
    return panel;
}

engine::Toggle& SpeedSoundPanel::AddToggle(
    engine::GameObject& panel, const std::string& name, const std::string& caption)
{
    const float width = engine::RectTransform::Of(panel).SizeDelta().x - 2 * kMargin;
    engine::Toggle& toggle = UiFactory::MakeToggle(
        panel, name, {{0.5f, 1}, {0, -NextRowTop(panel)}, {width, kRowHeight + 2}, {0.5f, 1}}, caption);
    FitHeight(panel);
    return toggle;
}

float SpeedSoundPanel::NextRowTop(const engine::GameObject& panel)
{
    return kMargin + static_cast<float>(panel.Children().size()) * kRowPitch;
}

void SpeedSoundPanel::FitHeight(engine::GameObject& panel)
{
    engine::RectTransform& rect = engine::RectTransform::Of(panel);
    rect.SetSizeDelta({rect.SizeDelta().x, NextRowTop(panel) + kMargin / 2});
}

} // namespace kelo

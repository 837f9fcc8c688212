#include "Scripts/UI/ControlShortcuts.h"

#include "DataModel/RobotConstants.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Scripts/IHandDrivenRobot.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/ControlLayer.h"

#include <algorithm>

namespace kelo {
namespace {

using engine::Key;

bool Shown(const engine::Ref<engine::GameObject>& object)
{
    const engine::GameObject* target = object.Get();
    return target != nullptr && target->ActiveInHierarchy();
}

// -1, 0 or 1 from a pair of keys.
float Direction(const engine::EventSystem& input, Key up, Key down)
{
    return (input.KeyHeld(up) ? 1.0f : 0.0f) - (input.KeyHeld(down) ? 1.0f : 0.0f);
}

} // namespace

bool ControlShortcuts::MayJog() const
{
    const ConfirmationDialog* question = dialog.Get();
    if ((question && question->IsOpen()) || ShownModalPanel())
        return false;
    const ControlLayer* layer = controlLayer.Get();
    return layer != nullptr && layer->GetGameObject().ActiveInHierarchy();
}

void ControlShortcuts::Update()
{
    const engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
    if (input == nullptr || input->WantsTextInput())
        return;
    if (input->KeyPressed(Key::Escape))
        Escape();
    if (!MayJog() || robot.Get() == nullptr || input->KeyHeld(Key::Control))
        return;
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6};
    for (int axis = 0; axis < 6; ++axis)
        if (input->KeyPressed(digits[axis]))
            _axis = axis;
    MarkPickedAxis();
    const float seconds = GetTime().DeltaTime();
    if (controlLayer->ControlMode() == 0)
        JogAngles(*input, seconds);
    else
        JogTip(*input, seconds);
    JogGripper(*input, seconds);
}

bool ControlShortcuts::PanelOpen() const
{
    const ConfirmationDialog* question = dialog.Get();
    return (question && question->IsOpen()) || ShownModalPanel() || Shown(closablePanel);
}

engine::GameObject* ControlShortcuts::ShownModalPanel() const
{
    for (const auto& panel : modalPanels)
        if (Shown(panel))
            return panel.Get();
    return nullptr;
}

void ControlShortcuts::MarkPickedAxis()
{
    for (int axis = 0; axis < 6; ++axis)
        for (const auto& label : axisLabels[axis])
            if (engine::Text* text = label.Get())
                text->color = axis == _axis ? pickedColor : labelColor;
}

void ControlShortcuts::Escape()
{
    if (ConfirmationDialog* question = dialog.Get(); question && question->IsOpen()) {
        question->Cancel();
        return;
    }
    if (engine::GameObject* panel = ShownModalPanel()) {
        panel->SetActive(false);
        return;
    }
    if (Shown(closablePanel) && closePanel) {
        closePanel();
        return;
    }
    if (escapeOtherwise)
        escapeOtherwise();
}

float ControlShortcuts::AngleRate() const
{
    return RobotConstants::AngleRate(robot->Speed());
}

void ControlShortcuts::JogAngles(const engine::EventSystem& input, float seconds)
{
    const float turn
        = std::clamp(Direction(input, Key::Right, Key::Left) + Direction(input, Key::Up, Key::Down), -1.0f, 1.0f);
    if (turn != 0)
        robot->RotateAxis(_axis, turn * AngleRate() * seconds);
}

void ControlShortcuts::JogTip(const engine::EventSystem& input, float seconds)
{
    const float step = kTipMillimetresPerSecond * seconds;
    const float x = Direction(input, Key::Right, Key::Left) * step;
    const float y = Direction(input, Key::Up, Key::Down) * step;
    const float z = Direction(input, Key::PageUp, Key::PageDown) * step;
    if (x != 0 || y != 0 || z != 0)
        robot->MoveEndeffector(x, y, z);
}

void ControlShortcuts::JogGripper(const engine::EventSystem& input, float seconds)
{
    // Closing raises the gripper angle.
    if (const float grip = Direction(input, Key::RightBracket, Key::LeftBracket); grip != 0)
        robot->RotateAxis(3, grip * AngleRate() * seconds);
}

} // namespace kelo

/*
 * Turns the keys held or pressed this frame into panel actions and robot moves. Update deals with
 * Escape and Tab first and goes on only if jogging is allowed; then it picks the axis, colours the
 * labels and passes the frame's seconds to the jog methods, which multiply a rate by them so that
 * speed does not depend on the frame rate. The list filled by AddModalPanel ties the rest
 * together: ShownModalPanel finds the top entry, and Escape, PanelOpen and MayJog go by it.
 */
#include "Scripts/UI/ControlShortcuts.h"

#include "DataModel/RobotConstants.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Scripts/IHandDrivenRobot.h"
#include "Scripts/UI/ControlLayer.h"
#include "Scripts/UI/PanelCollapse.h"

#include <algorithm>
#include <limits>
#include <utility>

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

// Where the panel's canvas draws among the others; a panel off every canvas lies lowest.
int SortingOrder(const engine::GameObject& panel)
{
    const engine::Canvas* canvas = panel.GetComponentInParent<engine::Canvas>(true);
    return canvas != nullptr ? canvas->sortingOrder : std::numeric_limits<int>::min();
}

} // namespace

void ControlShortcuts::AddModalPanel(engine::GameObject& panel, std::function<void()> close)
{
    _modalPanels.push_back({panel, std::move(close)});
}

bool ControlShortcuts::MayJog() const
{
    if (ShownModalPanel() != nullptr)
        return false;
    const ControlLayer* layer = controlLayer.Get();
    // The layer's own flag is off when it has hidden itself, and that blocks jogging even with the
    // panel folded.
    if (layer == nullptr || !layer->GetGameObject().ActiveSelf())
        return false;
    const PanelCollapse* collapse = panelCollapse.Get();
    // Here the layer's own flag is on, so an inactive parent must be what hides it, if anything.
    // That is accepted only when the collapse control is folded and itself on screen.
    const bool folded = collapse != nullptr && collapse->Collapsed() && collapse->GetGameObject().ActiveInHierarchy();
    return folded || layer->GetGameObject().ActiveInHierarchy();
}

void ControlShortcuts::Update()
{
    const engine::EventSystem* input = engine::EventSystem::Current(GetWorld());
    if (input == nullptr || input->WantsTextInput())
        return;
    if (input->KeyPressed(Key::Escape))
        Escape();
    if (PanelCollapse* collapse = panelCollapse.Get(); collapse != nullptr && input->KeyPressed(Key::Tab)
        && !PanelOpen() && collapse->GetGameObject().ActiveInHierarchy())
        collapse->Toggle();
    // The jog methods use robot without a check and rely on this one; controlLayer is known to be
    // set below because MayJog returns false without it.
    if (!MayJog() || robot.Get() == nullptr || input->KeyHeld(Key::Control))
        return;
    const Key digits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5, Key::Digit6};
    // The loop does not stop at the first hit, so of several digits pressed in one frame the
    // highest wins.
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
    return ShownModalPanel() != nullptr || Shown(closablePanel);
}

const ControlShortcuts::ModalPanel* ControlShortcuts::ShownModalPanel() const
{
    const ModalPanel* top = nullptr;
    // The first panel shown is taken whatever its order, and >= lets a later one replace an equal:
    // orders 5, 10, 10 end at the third.
    for (const ModalPanel& modal : _modalPanels)
        if (Shown(modal.panel) && (top == nullptr || SortingOrder(*modal.panel) >= SortingOrder(*top->panel)))
            top = &modal;
    return top;
}

void ControlShortcuts::MarkPickedAxis()
{
    for (int axis = 0; axis < 6; ++axis)
        for (const auto& label : axisLabels[axis])
            if (engine::Text* text = label.Get())
                text->color = axis == _axis ? pickedColor : labelColor;
}

// Does one thing per press: the returns keep a press that closes a panel from also reaching what
// lies behind it. A shown closable panel without a closePanel callback falls through to
// escapeOtherwise.
void ControlShortcuts::Escape()
{
    if (const ModalPanel* modal = ShownModalPanel()) {
        // A copy: closing may add or remove panels.
        const std::function<void()> close = modal->close;
        close();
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
    // Right and Up together sum to 2 and are clamped to 1, so a second key adds no speed; Right
    // with Down gives 0.
    const float turn
        = std::clamp(Direction(input, Key::Right, Key::Left) + Direction(input, Key::Up, Key::Down), -1.0f, 1.0f);
    if (turn != 0)
        robot->RotateAxis(_axis, turn * AngleRate() * seconds);
}

void ControlShortcuts::JogTip(const engine::EventSystem& input, float seconds)
{
    // A frame of 0.02 s gives a step of 1.2 mm. It applies to each direction separately, so Right
    // with Up moves 1.2 mm along both x and y, about 1.7 mm in all.
    const float step = kTipMillimetresPerSecond * seconds;
    const float x = Direction(input, Key::Right, Key::Left) * step;
    const float y = Direction(input, Key::Up, Key::Down) * step;
    const float z = Direction(input, Key::PageUp, Key::PageDown) * step;
    if (x != 0 || y != 0 || z != 0)
        robot->MoveEndeffector(x, y, z);
}

// Runs in both control modes and turns axis index 3, the fourth, whichever axis is picked.
void ControlShortcuts::JogGripper(const engine::EventSystem& input, float seconds)
{
    // Closing raises the gripper angle.
    if (const float grip = Direction(input, Key::RightBracket, Key::LeftBracket); grip != 0)
        robot->RotateAxis(3, grip * AngleRate() * seconds);
}

} // namespace kelo

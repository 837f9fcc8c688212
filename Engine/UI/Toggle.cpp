/*
 * Holds an on/off state and keeps its check mark, its group and its listeners in step. Changes of
 * state go through SetIsOn, which returns at once when nothing changes. Start shows the initial
 * state, which no change may ever have shown.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool isOn, Notify notify)
{
    if (isOn == _isOn)
        return;
    // Set before the group and the listeners are called, so a nested call with the same value ends
    // at the check above.
    _isOn = isOn;
    ShowState();
    if (auto* group = _group.Get(); group != nullptr && isOn)
        group->NotifyToggleOn(*this, notify);
    if (notify == Notify::Yes)
        _onValueChanged.Raise(isOn);
}

void Toggle::SetGroup(Ref<ToggleGroup> group)
{
    if (auto* old = _group.Get())
        old->Unregister(*this);
    _group = group;
    if (auto* joined = _group.Get()) {
        joined->Register(*this);
        // The others are turned off with notification, while this toggle raises nothing, its own
        // state being unchanged.
        if (_isOn)
            joined->NotifyToggleOn(*this, Notify::Yes);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !IsInteractable())
        return;
    if (passModifiedClicks && (eventData.modifiers.control || eventData.modifiers.shift))
        return;
    // The on toggle of a group that needs one on stays on when clicked.
    const auto* group = _group.Get();
    // Only switching off is refused here; SetIsOn from code does not pass this check.
    if (_isOn && group != nullptr && !group->allowSwitchOff)
        return;
    SetIsOn(!_isOn);
}

void Toggle::OnDestroy()
{
    if (auto* group = _group.Get())
        group->Unregister(*this);
}

void Toggle::ShowState() const
{
    if (auto* mark = graphic.Get())
        mark->SetEnabled(_isOn);
}

} // namespace engine

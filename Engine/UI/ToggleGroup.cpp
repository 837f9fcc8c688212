/*
 * Tracks member toggles as Refs and resolves them anew for each query, skipping those that yield
 * null. Toggles are switched off through Toggle::SetIsOn, which calls back into the group only
 * when turning on, so there is no recursion.
 */
#include "Engine/UI/ToggleGroup.h"

#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace engine {

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on = Members();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->IsOn(); });
    return on;
}

void ToggleGroup::SetAllTogglesOff(Notify notify)
{
    // Loops over a fresh list, so a listener may register or unregister toggles without disturbing
    // the iteration.
    for (Toggle* toggle : ActiveToggles())
        toggle->SetIsOn(false, notify);
}

void ToggleGroup::Register(Toggle& toggle)
{
    // Registering twice keeps a single entry.
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(toggle)) == _toggles.end())
        _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    std::erase(_toggles, Ref<Toggle>(toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, Notify notify)
{
    for (Toggle* other : ActiveToggles())
        if (other != &toggle)
            other->SetIsOn(false, notify);
}

std::vector<Toggle*> ToggleGroup::Members() const
{
    std::vector<Toggle*> members;
    for (const Ref<Toggle>& ref : _toggles)
        if (Toggle* toggle = ref.Get())
            members.push_back(toggle);
    return members;
}

} // namespace engine

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Notify.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. When switch-off is not allowed a click cannot turn the
// on toggle off; code always can, so "none on" is reachable either way.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(Notify notify = Notify::Yes);

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& toggle, Notify notify);
    std::vector<Toggle*> Members() const;

    std::vector<Ref<Toggle>> _toggles;
};

} // namespace engine

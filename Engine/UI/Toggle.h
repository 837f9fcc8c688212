#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/Notify.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/ToggleGroup.h"

namespace engine {

class Graphic;

// An on/off switch; a click flips it. In a group at most one toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    // The check mark: enabled exactly while the toggle is on.
    Ref<Graphic> graphic;
    // A click with Shift or Ctrl held leaves the toggle as it is, for the object's other click
    // handlers to take (a strip card's range and group selection).
    bool passModifiedClicks = false;

    bool IsOn() const { return _isOn; }
    // Turning a grouped toggle on turns the group's others off, each with the same notify.
    void SetIsOn(bool isOn, Notify notify = Notify::Yes);
    EventSink<bool> OnValueChanged() { return _onValueChanged; }

    ToggleGroup* Group() const { return _group.Get(); }
    // Joining with the toggle on turns the group's other toggles off.
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override { ShowState(); }
    void OnDestroy() override;

private:
    void ShowState() const;

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Event<bool> _onValueChanged {"OnValueChanged"};
};

} // namespace engine

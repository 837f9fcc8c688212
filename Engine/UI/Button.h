#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/Selectable.h"

namespace engine {

// Raises OnClick when clicked with the left button or a finger while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    EventSink<> OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> _onClick {"OnClick"};
};

} // namespace engine

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/ITextInputHandler.h"

namespace kelo {

class BLEUIController;

// On the device picker's panel: Escape closes it. While the panel is shown it keeps the
// keyboard's focus inside itself, so the key works after any tap on the panel.
class DevicePanelKeys : public engine::Component, public engine::ITextInputHandler {
public:
    engine::Ref<BLEUIController> picker;
    // Off where the screen's shortcuts close the panel with their other panels, so that one
    // press never closes two.
    bool closesOnEscape = true;

    void OnTextInput(const std::string&) override { }
    void OnKeyDown(engine::Key key) override;
    bool WantsTextInput() const override { return false; }

protected:
    void Update() override;
};

} // namespace kelo

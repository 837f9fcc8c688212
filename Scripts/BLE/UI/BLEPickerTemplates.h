#pragma once

#include "Engine/Core/Template.h"

namespace engine {
class GameObject;
}

namespace kelo {

class BLEUIController;

// The device picker's panel and list row, built from the UI core.
class BLEPickerTemplates {
public:
    // A tappable row: Button and BLEDevice on the root, the name label in child "Name".
    static engine::Template DeviceRow();
    // "Status" label, "Viewport/Content" list container and a "Close" button.
    static engine::Template DevicePanel();
    // Points the picker at an instantiated panel (hidden until Show) and the row template.
    static void Wire(BLEUIController& picker, engine::GameObject& panel);
};

} // namespace kelo

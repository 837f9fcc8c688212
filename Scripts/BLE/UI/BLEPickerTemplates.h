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
    // A tappable row: Button and BLEDevice on the root, the name label in child "Name", then
    // "Device Address" and the bars of "Device Signal".
    static engine::Template DeviceRow();
    // A backdrop over the whole screen (modal; Escape closes it) under `parent`, holding
    // "Device List Body": "Status" label, the scrolling "Viewport/Content" list container,
    // "Reconnect Toggle", "Rescan Button" and "Close". The picker is pointed at the panel's
    // parts and at the row template; the panel is hidden until Show.
    static engine::GameObject& DevicePanel(BLEUIController& picker, engine::GameObject& parent);
};

} // namespace kelo

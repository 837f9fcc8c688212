#pragma once

#include "Engine/Core/Component.h"

namespace kelo {

// Shows a list row's device beyond its name: the address in small text ("Device Address") and
// the last signal strength as bars ("Device Signal", its children "Bar 1" to "Bar 4"), read
// from the row's BLEDevice each frame.
class BLEDeviceView : public engine::Component {
public:
    static constexpr int kBars = 4;
    // Lit bars for a strength in dBm: 0 while none is known (a new row's 0, or 127).
    static int Bars(int rssi);

protected:
    void Update() override;
};

} // namespace kelo

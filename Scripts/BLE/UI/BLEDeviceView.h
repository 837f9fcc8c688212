#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <array>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace kelo {

class BLEDevice;

// Shows a list row's device beyond its name: the address in small text and the last signal
// strength as bars, written when the device or its strength changes.
class BLEDeviceView : public engine::Component {
public:
    static constexpr int kBars = 4;
    static constexpr engine::Vec4 kLit {0.10f, 0.40f, 0.80f, 1};
    static constexpr engine::Vec4 kUnlit {0.78f, 0.80f, 0.85f, 1};
    // Lit bars for a strength in dBm: 0 while none is known (a new row's 0, or 127).
    static int Bars(int rssi);

    engine::Ref<engine::Text> address;
    // Weakest first.
    std::array<engine::Ref<engine::Image>, kBars> bars;

    // Shows `device` now and after each of its changes.
    void Follow(BLEDevice& device);

private:
    void Show();

    engine::Ref<BLEDevice> _device;
    engine::Connection _changed;
};

} // namespace kelo

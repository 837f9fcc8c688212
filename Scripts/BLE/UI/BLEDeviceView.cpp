/*
 * Refreshes a list row each frame from the BLEDevice on the same object. The address label is
 * rewritten only when its text differs, and the signal bars are recoloured from the strength. An
 * absent address label does not stop the bars from being updated.
 */
#include "Scripts/BLE/UI/BLEDeviceView.h"

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/UI/BLEDevice.h"

#include <string>

namespace kelo {
namespace {
constexpr engine::Vec4 kLit {0.10f, 0.40f, 0.80f, 1};
constexpr engine::Vec4 kUnlit {0.78f, 0.80f, 0.85f, 1};
} // namespace

int BLEDeviceView::Bars(int rssi)
{
    if (rssi == 0 || rssi == engine::kRssiUnknown)
        return 0;
    // Steps of 10 dB from a weak -90 up: a robot at arm's length shows all four.
    const int thresholds[kBars] = {-90, -80, -70, -60};
    // At -75 the first two thresholds are met, giving 2 bars. At -95 none is, and the floor of 1
    // keeps a weak device apart from one with no known strength.
    int bars = 0;
    for (int threshold : thresholds)
        bars += rssi >= threshold ? 1 : 0;
    return std::max(bars, 1);
}

void BLEDeviceView::Update()
{
    const BLEDevice* device = GetGameObject().GetComponent<BLEDevice>();
    if (device == nullptr)
        return;
    if (engine::GameObject* address = GetGameObject().Find("Device Address"))
        if (auto* text = address->GetComponent<engine::Text>();
            text && text->GetText() != device->DeviceObject().Address)
            text->SetText(device->DeviceObject().Address);
    engine::GameObject* signal = GetGameObject().Find("Device Signal");
    if (signal == nullptr)
        return;
    const int lit = Bars(device->rssi);
    for (int bar = 1; bar <= kBars; ++bar)
        if (engine::GameObject* object = signal->Find("Bar " + std::to_string(bar)))
            if (auto* image = object->GetComponent<engine::Image>())
                image->color = bar <= lit ? kLit : kUnlit;
}

} // namespace kelo

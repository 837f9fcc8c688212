/*
 * Turns a row's device into its address text and a number of lit bars; Follow stores the device,
 * subscribes Show and calls it once, and Show rereads both values every time.
 */
#include "Scripts/BLE/UI/BLEDeviceView.h"

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/Bind.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/UI/BLEDevice.h"

#include <algorithm>

namespace kelo {

int BLEDeviceView::Bars(int rssi)
{
    if (rssi == 0 || rssi == engine::kRssiUnknown)
        return 0;
    // Steps of 10 dB from a weak -90 up: a robot at arm's length shows all four.
    const int thresholds[kBars] = {-90, -80, -70, -60};
    int bars = 0;
    // Each threshold met lights one bar: -65 meets -90, -80 and -70, so three.
    for (int threshold : thresholds)
        bars += rssi >= threshold ? 1 : 0;
    // A known strength below -90, such as -97, keeps one bar lit to stay distinct from unknown.
    return std::max(bars, 1);
}

void BLEDeviceView::Follow(BLEDevice& device)
{
    _device = device;
    _changed = device.OnChanged().Subscribe(engine::Bind(*this, &BLEDeviceView::Show));
    Show();
}

void BLEDeviceView::Show()
{
    const BLEDevice* device = _device.Get();
    if (device == nullptr)
        return;
    if (engine::Text* text = address.Get())
        text->SetText(device->DeviceObject().Address);
    const int lit = Bars(device->Rssi());
    for (int bar = 0; bar < kBars; ++bar)
        if (engine::Image* image = bars[static_cast<std::size_t>(bar)].Get())
            image->color = bar < lit ? kLit : kUnlit;
}

} // namespace kelo

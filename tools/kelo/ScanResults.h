#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/Connection.h"
#include "Scripts/BLE/BLEController.h"

#include <map>
#include <string>

namespace kelo::cli {

// What the link's running scan has reported, by address.
class ScanResults {
public:
    struct Seen {
        std::string name;
        int rssi = engine::kRssiUnknown;
    };

    explicit ScanResults(BLEController& link)
    {
        _device = link.OnDeviceScanned().Subscribe(
            [this](const std::string& address, const std::string& name) { _seen[address].name = name; });
        _advertising = link.OnAdvertisingInfo().Subscribe(
            [this](const std::string& address, const std::string& name, int rssi, const engine::ByteArray&) {
                Seen& seen = _seen[address];
                if (seen.name.empty())
                    seen.name = name;
                if (rssi != engine::kRssiUnknown)
                    seen.rssi = rssi;
            });
    }
    const std::map<std::string, Seen>& All() const { return _seen; }
    const Seen* Find(const std::string& address) const
    {
        const auto found = _seen.find(address);
        return found != _seen.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, Seen> _seen;
    engine::Connection _device;
    engine::Connection _advertising;
};

} // namespace kelo::cli

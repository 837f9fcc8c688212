/*
 * Collects scan reports into a map keyed by address, merging two link events that may each know
 * only part of a device. Lookups then ignore letter case.
 */
#pragma once

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/Connection.h"
#include "Scripts/BLE/BLEController.h"

#include <algorithm>
#include <cctype>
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
        // Both handlers capture this object's address, so it must stay in place while subscribed.
        // This one overwrites the name, while the advertising handler only fills an empty one.
        _device = link.OnDeviceScanned().Subscribe(
            [this](const std::string& address, const std::string& name) { _seen[address].name = name; });
        _advertising = link.OnAdvertisingInfo().Subscribe(
            [this](const std::string& address, const std::string& name, int rssi, const engine::ByteArray&) {
                Seen& seen = _seen[address];
                if (seen.name.empty())
                    seen.name = name;
                // An unknown reading keeps the last known one: -60 followed by unknown stays -60.
                if (rssi != engine::kRssiUnknown)
                    seen.rssi = rssi;
            });
    }
    const std::map<std::string, Seen>& All() const { return _seen; }
    using Entry = std::map<std::string, Seen>::value_type;
    // The device at `address` written in either case, with the address as it reported it.
    const Entry* Find(const std::string& address) const
    {
        const auto sameLetters = [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        };
        // The map's own lookup is case-sensitive, so every key is compared: "aa:01" finds "AA:01".
        // Different lengths never match.
        for (const Entry& entry : _seen)
            if (std::ranges::equal(entry.first, address, sameLetters))
                return &entry;
        return nullptr;
    }

private:
    std::map<std::string, Seen> _seen;
    engine::Connection _device;
    engine::Connection _advertising;
};

} // namespace kelo::cli

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

using ByteArray = std::vector<std::uint8_t>;

// The robot's Nordic UART service: RX is the characteristic we write, TX the one it notifies.
inline constexpr const char* kNordicUartService = "6e400001-b5a3-f393-e0a9-e50e24dcca9e";
inline constexpr const char* kNordicUartRx = "6e400002-b5a3-f393-e0a9-e50e24dcca9e";
inline constexpr const char* kNordicUartTx = "6e400003-b5a3-f393-e0a9-e50e24dcca9e";

// Signal strength when the backend cannot read it; receivers treat it as "not available".
inline constexpr int kRssiUnknown = 127;

struct BleScanOptions {
    std::vector<std::string> serviceUuids; // empty: every device
    bool reportRssi = true;
    bool clearReportedDevices = true;
    int advertisementRecordType = 255;
};

struct BleScanCallbacks {
    // Once per distinct address and name within one scan.
    std::function<void(const std::string& address, const std::string& name)> device;
    // Every advertisement received; rssi is kRssiUnknown when it cannot be read.
    std::function<void(const std::string& address, const std::string& name, int rssi, const ByteArray& bytes)>
        advertising;
};

struct BleConnectCallbacks {
    std::function<void(const std::string& address)> connected;
    // Once per characteristic of every service, after the services are resolved.
    std::function<void(const std::string& address, const std::string& service, const std::string& characteristic)>
        characteristic;
    // The connection ended, for any reason.
    std::function<void(const std::string& address)> disconnected;
};

struct BleWriteCallbacks {
    // The device acknowledged the write.
    std::function<void(const std::string& characteristic)> completed;
    // The write failed or timed out; the packet is gone.
    std::function<void(const std::string& characteristic, const std::string& error)> failed;
};

} // namespace engine

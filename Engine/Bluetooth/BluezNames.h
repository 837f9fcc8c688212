/*
 * Holds the D-Bus names used to address BlueZ, the time limit for connecting, and the helper that
 * turns an sdbus error into one line of text.
 */
#pragma once

#include <sdbus-c++/Error.h>

#include <chrono>
#include <string>

namespace engine::bluez {

inline constexpr const char* kService = "org.bluez";
inline constexpr const char* kAdapter = "org.bluez.Adapter1";
inline constexpr const char* kDevice = "org.bluez.Device1";
inline constexpr const char* kGattService = "org.bluez.GattService1";
inline constexpr const char* kGattCharacteristic = "org.bluez.GattCharacteristic1";
inline constexpr const char* kObjectManager = "org.freedesktop.DBus.ObjectManager";
// Applies to one attempt: the retry in CallConnect starts with its own 40 s.
inline constexpr auto kConnectTimeout = std::chrono::seconds(40);

// "org.bluez.Error.NotReady: Resource Not Ready": the error's name and message, as reported.
inline std::string Describe(const sdbus::Error& error)
{
    return error.getName() + ": " + error.getMessage();
}

} // namespace engine::bluez

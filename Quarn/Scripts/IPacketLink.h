#pragma once

#include "Engine/Core/EventSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelo {

// Where the device controller writes its packets: the device picker in the app, stand-ins in
// tests and the command-line tool.
class IPacketLink {
public:
    virtual ~IPacketLink() = default;
    // True when the connected robot can take a write now; false while a write is in flight.
    virtual bool Writable() const = 0;
    // Starts the write and returns without waiting for it to complete.
    virtual void SendByte(
        const std::string& serviceUUID, const std::string& charactUUID, const std::vector<uint8_t>& data)
        = 0;
    // Once per connection, when the robot can take its first write: a robot that connects
    // (again) knows nothing of what the app has sent before.
    virtual engine::EventSink<> OnConnectionReady() = 0;
    // Each time the link can take a write again: a write completed (or was lost), or a robot
    // became ready. The device controller sends its next packet from here, at once.
    virtual engine::EventSink<> OnWritable() = 0;
};

} // namespace kelo

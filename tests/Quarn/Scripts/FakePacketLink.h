#pragma once

#include "Engine/Core/Component.h"
#include "Quarn/Scripts/IPacketLink.h"

#include <string>
#include <vector>

namespace kelo::testing {

// A link that records every write; a test sets whether it is writable and says when a robot
// connects.
class FakePacketLink : public engine::Component, public IPacketLink {
public:
    bool writable = true;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::string> uuids;
    engine::Event<> connectionReady;

    bool Writable() const override { return writable; }
    void SendByte(
        const std::string& serviceUUID, const std::string& charactUUID, const std::vector<uint8_t>& data) override
    {
        uuids = {serviceUUID, charactUUID};
        sent.push_back(data);
    }
    engine::EventSink<> OnConnectionReady() override { return connectionReady; }
};

} // namespace kelo::testing

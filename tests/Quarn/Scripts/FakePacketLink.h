#pragma once

#include "Engine/Core/Component.h"
#include "Quarn/Scripts/IPacketLink.h"

#include <string>
#include <vector>

namespace kelo::testing {

// A link that records every write; a test sets whether it is writable and says when a robot
// connects. With `oneInFlight` a write keeps it busy until the test completes it, as a real
// link's does.
class FakePacketLink : public engine::Component, public IPacketLink {
public:
    bool writable = true;
    bool oneInFlight = false;
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::string> uuids;
    engine::Event<> connectionReady;
    engine::Event<> writableAgain;

    bool Writable() const override { return writable; }
    void SendByte(
        const std::string& serviceUUID, const std::string& charactUUID, const std::vector<uint8_t>& data) override
    {
        uuids = {serviceUUID, charactUUID};
        sent.push_back(data);
        if (oneInFlight)
            writable = false;
    }
    engine::EventSink<> OnConnectionReady() override { return connectionReady; }
    engine::EventSink<> OnWritable() override { return writableAgain; }

    // The robot acknowledged the write in flight.
    void Complete()
    {
        writable = true;
        writableAgain.Raise();
    }
};

} // namespace kelo::testing

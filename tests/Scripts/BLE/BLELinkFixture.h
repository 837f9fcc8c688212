/*
 * Puts one BLEController on a central whose reports the test fires by hand, so the test decides
 * when Bluetooth comes up and when a robot connects. SetUp creates the link, BringUp takes it
 * through initialisation, and Connect then makes it writable. Reports are queued, so a frame must
 * be stepped before the link sees them.
 */
#pragma once

#include "Engine/Bluetooth/Bluetooth.h"
#include "Scripts/BLE/BLEController.h"
#include "tests/Scripts/BLE/ScriptedCentral.h"
#include "tests/Support/EngineFixture.h"

namespace testing_support {

// A world with one link on a scripted central.
class BLELinkFixture : public EngineFixture {
public:
    static constexpr const char* kRobot = "AA:BB:CC:00:00:01";
    static constexpr const char* kUart = engine::kNordicUartService;
    static constexpr const char* kRx = engine::kNordicUartRx;

    void SetUp() override
    {
        link = &world.CreateObject("BLE").AddComponent<kelo::BLEController>();
        Step();
    }

    void BringUp()
    {
        central.adapter.enabled = true;
        // This frame lets the link notice the adapter and call Initialize. FireInitialized copies
        // the callback that call leaves behind, so firing sooner would post an empty one.
        Step();
        central.FireInitialized();
        Step();
    }

    // Connected and writable.
    void Connect(const std::string& address = kRobot, const std::string& name = "KELO:ONE")
    {
        link->ConnectToDevice({address, name});
        central.FireConnected(address);
        central.FireCharacteristic(address, kUart, kRx);
        Step();
    }

    // Step, for table rows that act from outside the fixture.
    void Advance(int frames = 1) { Step(frames); }

    void Send() { link->SendByte(kUart, kRx, engine::ByteArray(14, 0x42)); }

    ScriptedCentral central;
    // Declared after central, whose reference it takes: members are destroyed in reverse order, so
    // the installation goes first.
    engine::Bluetooth::Installation installation = engine::Bluetooth::Install(world, central);
    kelo::BLEController* link = nullptr;
};

} // namespace testing_support

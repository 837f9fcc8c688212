/*
 * Runs a BluezCentral against a fake bluetoothd in a child process, both on a private bus. Tests
 * call StartFake first, because the control proxy that Fake and FakeCalls use is created there,
 * and then StartCentral or ConnectRobot. Callbacks from the central append lines to `reports`, and
 * the PumpUntil helpers drive the central until the awaited lines are there.
 */
#pragma once

#include "Engine/Bluetooth/BluezCentral.h"
#include "tests/Engine/Bluetooth/ChildProcess.h"
#include "tests/Engine/Bluetooth/PrivateBus.h"
#include "tests/Support/LogGuard.h"

#include <gtest/gtest.h>
#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A private bus with our fake bluetoothd on it, a control line to the fake, and a BlueZ
// central under test whose every report is recorded as one line.
class FakeBluezFixture : public ::testing::Test {
protected:
    // These two differ within their first eight characters, the part that the "char" and "written"
    // lines keep.
    static constexpr const char* kUart = "6e400001-b5a3-f393-e0a9-e50e24dcca9e";
    static constexpr const char* kRx = "6e400002-b5a3-f393-e0a9-e50e24dcca9e";
    static inline const std::string kRobot = "C0:DE:00:00:00:01";

    void StartFake(bool powered = true)
    {
        fake.emplace(KELO_FAKE_BLUEZ, powered ? "--powered" : "");
        // fork returns before the child has claimed its bus name, so wait for the name before
        // anything talks to it.
        WaitForName();
        control = sdbus::createProxy(*controlBus, "org.bluez", "/test");
    }
    void StartCentral(engine::BluezCentral::Settings settings = {})
    {
        central = std::make_unique<engine::BluezCentral>(settings);
        ASSERT_TRUE(PumpUntil([&] { return central->Settled(); }));
    }
    void Initialize()
    {
        central->Initialize(
            true, false, [this] { reports.push_back("initialized"); },
            [this](const std::string& error) { reports.push_back("error " + error); });
    }

    // Pumps the central (as the frame loop would) until `done` holds, at most `wait`.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        // The steady clock keeps the limit right if the wall clock is changed during a test.
        const auto limit = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < limit) {
            // Lets a test wait on something before StartCentral has created the central.
            if (central)
                central->Pump();
            // Checked after the pump, so a report delivered by this very round ends the wait. With
            // a `wait` of zero the loop is not entered and the result is false.
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool PumpUntilReport(const std::string& line)
    {
        // Lines recorded earlier count too. To wait for a repeat, clear `reports` first or compare
        // Count with the expected number.
        return PumpUntil([&] { return Count(line) > 0; });
    }
    // Pumps for a short while so that anything that was going to arrive has arrived.
    void Settle()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        // The condition turns true after 100 ms, long before the default limit of 5 s, so the
        // result needs no check.
        PumpUntil([&] { return std::chrono::steady_clock::now() >= limit; });
    }
    int Count(const std::string& line) const
    {
        return static_cast<int>(std::count(reports.begin(), reports.end(), line));
    }

    // The C++ types of the arguments decide the D-Bus signature, so callers must pass the exact
    // ones: ConnectRobot wraps -60 in std::int16_t because a plain int would be sent as a 32-bit
    // value. The call blocks until the fake has replied.
    template <typename... Args> void Fake(const std::string& method, Args&&... args)
    {
        control->callMethod(method).onInterface("test.FakeBluez").withArguments(std::forward<Args>(args)...);
    }
    std::vector<std::string> FakeCalls()
    {
        std::vector<std::string> calls;
        control->callMethod("Calls").onInterface("test.FakeBluez").storeResultsTo(calls);
        return calls;
    }
    bool FakeCalled(const std::string& call)
    {
        const auto calls = FakeCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void StartScan()
    {
        central->Scan({},
            {[this](const std::string& a, const std::string& n) { reports.push_back("device " + a + " " + n); },
                [this](const std::string& a, const std::string&, int rssi, const engine::ByteArray& bytes) {
                    // Payload bytes are appended in decimal: address A at -60 with bytes 0x01 and
                    // 0x10 gives "adv A -60 1 16".
                    std::string line = "adv " + a + " " + std::to_string(rssi);
                    for (auto byte : bytes)
                        line += " " + std::to_string(byte);
                    reports.push_back(line);
                }});
    }
    void Connect() { Connect(kRobot); }
    void Connect(const std::string& address)
    {
        central->Connect(address,
            {[this](const std::string& a) { reports.push_back("connected " + a); },
                [this](const std::string&, const std::string& s, const std::string& c) {
                    reports.push_back("char " + s.substr(0, 8) + " " + c.substr(0, 8));
                },
                [this](const std::string& a) { reports.push_back("disconnected " + a); }});
    }
    // A known, connected robot with its characteristics reported.
    void ConnectRobot(engine::BluezCentral::Settings settings = {})
    {
        // Needs StartFake before it. The device is added ahead of StartCentral so that the central
        // finds it already present when it comes up.
        Fake("AddDevice", kRobot, std::string("KELO:ONE"), std::int16_t {-60}, true);
        StartCentral(settings);
        Connect();
        // The "char" line for kRx marks the link as ready for Write, which uses that same service
        // and characteristic.
        ASSERT_TRUE(PumpUntil([&] { return Count("char 6e400001 6e400002") == 1; }));
    }
    // The outcome arrives through a later pump as a "written" or "failed" line, so wait for that
    // line after calling this.
    void Write(std::vector<std::uint8_t> bytes)
    {
        central->Write(kRobot, kUart, kRx, bytes, true,
            {[this](const std::string& c) { reports.push_back("written " + c.substr(0, 8)); },
                [this](const std::string&, const std::string& error) { reports.push_back("failed " + error); }});
    }

    LogGuard log;
    PrivateBus bus;
    // Must stay declared after `bus`, whose constructor sets the address that this connection
    // opens. Members are destroyed in reverse order, so `control` goes before the connection it
    // was created on, and the fake is stopped while its bus is still running.
    std::unique_ptr<sdbus::IConnection> controlBus = sdbus::createSystemBusConnection();
    std::optional<ChildProcess> fake;
    std::unique_ptr<sdbus::IProxy> control;
    std::unique_ptr<engine::BluezCentral> central;
    std::vector<std::string> reports;

private:
    void WaitForName()
    {
        // Asks the bus daemon itself, which answers whether or not the fake has come up yet.
        auto daemon = sdbus::createProxy(*controlBus, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        bool owned = false;
        // 500 rounds with a 10 ms sleep give the fake about 5 s to appear.
        for (int i = 0; i < 500 && !owned; ++i) {
            daemon->callMethod("NameHasOwner")
                .onInterface("org.freedesktop.DBus")
                .withArguments(std::string("org.bluez"))
                .storeResultsTo(owned);
            if (!owned)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(owned) << "the fake bluetoothd did not come up";
    }
};

} // namespace testing_support

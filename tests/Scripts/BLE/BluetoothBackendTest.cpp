/*
 * Checks which Bluetooth backend is put in place for a world, and what the banner and the log say
 * about it. The choices are "auto", "sim" and "bluez"; another name throws. One fixture points the
 * system bus address at a path without a socket, the other uses the fake bluetoothd, which a test
 * can start late. With "auto" the simulator stands in for a missing adapter, and LookAgain may
 * later replace it with BlueZ.
 */
#include "Scripts/BLE/BluetoothBackend.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/World.h"
#include "tests/Engine/Bluetooth/FakeBluezFixture.h"
#include "tests/Support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

// No system bus at all: the path names no socket.
class BluetoothBackendTest : public testing_support::EngineFixture {
protected:
    // Has to be set before a backend is constructed, as that is when the choice between BlueZ and
    // the simulator is made. The destructor removes the variable, so later tests in the same
    // process do not inherit the dead path.
    BluetoothBackendTest() { setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kelo-test-bus", 1); }
    ~BluetoothBackendTest() override { unsetenv("DBUS_SYSTEM_BUS_ADDRESS"); }
};

TEST_F(BluetoothBackendTest, AutoFallsBackToTheSimulatorAndSaysSo)
{
    kelo::BluetoothBackend backend(world, {"auto", "", 2, 0.015});
    ASSERT_TRUE(backend.IsSimulated());
    EXPECT_EQ(backend.Simulator()->RobotCount(), 2u);
    EXPECT_EQ(&engine::Bluetooth::Central(world), backend.Simulator());
    // A warning: the terminal shows it even when it shows nothing else.
    EXPECT_EQ(log.Captured().Lines(engine::LogLevel::Warning),
        (std::vector<std::string> {"No Bluetooth adapter: simulated robots in use"}));
    EXPECT_EQ(engine::Bluetooth::Banner(world), "No Bluetooth adapter: simulated robots in use");
}

TEST_F(BluetoothBackendTest, ExplicitChoicesAreTakenAsGiven)
{
    {
        // With "bluez" there is no fallback: the adapter object exists but reads as not enabled,
        // and no banner is shown. The inner scope ends this backend before the next one is
        // installed in the same world.
        kelo::BluetoothBackend bluez(world, {"bluez", "", 2, 0.015});
        EXPECT_FALSE(bluez.IsSimulated());
        EXPECT_EQ(engine::Bluetooth::DefaultAdapter(world)->IsEnabled(), false);
        EXPECT_EQ(engine::Bluetooth::Banner(world), "");
    }
    kelo::BluetoothBackend sim(world, {"sim", "", 1, 0.015});
    // Chosen on purpose: nothing is missing.
    EXPECT_EQ(engine::Bluetooth::Banner(world), "Simulated robots");
    const auto infos = log.Captured().Lines(engine::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Simulated robots"), infos.end());
    EXPECT_THROW(kelo::BluetoothBackend(world, {"android", "", 1, 0.015}), engine::RangeError);
}

// A system bus without bluetoothd at first, the fake one started later.
class BluetoothBackendBluezTest : public testing_support::FakeBluezFixture {
protected:
    engine::World world;
};

// Looking again without an adapter changes nothing but the log. With one present it swaps the
// simulator for BlueZ and returns true once; after that there is nothing left to replace and it
// returns false.
TEST_F(BluetoothBackendBluezTest, AutoOnTheSimulatorTakesBlueZWhenLookingAgainFindsAnAdapter)
{
    kelo::BluetoothBackend backend(world, {"auto", "", 2, 0.015});
    ASSERT_TRUE(backend.IsSimulated());
    EXPECT_EQ(engine::Bluetooth::Banner(world), kelo::BluetoothBackend::kFellBack);

    EXPECT_FALSE(engine::Bluetooth::LookAgain(world));
    EXPECT_TRUE(backend.IsSimulated());
    EXPECT_TRUE(log.Contains("Bluetooth: looked again, still no adapter"));

    StartFake();
    EXPECT_TRUE(engine::Bluetooth::LookAgain(world));
    EXPECT_FALSE(backend.IsSimulated());
    EXPECT_EQ(engine::Bluetooth::Banner(world), kelo::BluetoothBackend::kFoundLater);
    EXPECT_TRUE(log.Contains(kelo::BluetoothBackend::kFoundLater));
    ASSERT_NE(engine::Bluetooth::DefaultAdapter(world), nullptr);
    EXPECT_TRUE(engine::Bluetooth::DefaultAdapter(world)->IsPresent());
    EXPECT_TRUE(engine::Bluetooth::DefaultAdapter(world)->IsEnabled());
    EXPECT_FALSE(engine::Bluetooth::LookAgain(world));
}

TEST_F(BluetoothBackendBluezTest, OnlyAFallBackLooksAgain)
{
    for (const char* choice : {"sim", "bluez"}) {
        kelo::BluetoothBackend backend(world, {choice, "", 1, 0.015});
        // An adapter is there to be found, so the false below comes from the choice itself and not
        // from a missing adapter.
        StartFake();
        EXPECT_FALSE(engine::Bluetooth::LookAgain(world)) << choice;
        EXPECT_EQ(backend.IsSimulated(), std::string(choice) == "sim");
        // Stops bluetoothd again, so that the next choice also starts without one.
        fake.reset();
    }
}

} // namespace

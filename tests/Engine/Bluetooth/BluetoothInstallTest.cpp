/*
 * Checks how a Bluetooth central is tied to an engine world: once installed, its queued reports
 * are delivered within a world step, and the tie ends with the Installation object. Both tests run
 * SimulatedCentral on the world's unscaled time. One records the order of phase callbacks; the
 * other swaps the backend from inside LookAgain.
 */
#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "tests/Support/EngineFixture.h"

namespace {

using BluetoothInstallTest = testing_support::EngineFixture;

TEST_F(BluetoothInstallTest, ReportsArriveInTheBluetoothPumpOfTheNextFrameBeforeInput)
{
    engine::SimulatedCentral central {[this] { return world.GetTime().UnscaledTime(); }};
    std::vector<std::string> order;
    // Subscribed before the central is installed: the phases keep their order anyway.
    auto input = world.InputPhase().Subscribe([&] { order.push_back("input"); });
    auto ui = world.UIDispatchPhase().Subscribe([&] { order.push_back("ui"); });
    {
        // Keeps the central attached for this block; its destructor has to run before the checks
        // that follow the block.
        auto installation = engine::Bluetooth::Install(world, central);
        EXPECT_EQ(&engine::Bluetooth::Central(world), &central);
        EXPECT_EQ(engine::Bluetooth::DefaultAdapter(world), central.Adapter());
        central.Initialize(
            true, false, [&] { order.push_back("initialized"); }, nullptr);
        EXPECT_TRUE(order.empty());
        Step();
        EXPECT_EQ(order, (std::vector<std::string> {"initialized", "input", "ui"}));
    }
    EXPECT_EQ(engine::Bluetooth::Central(world).Adapter(), nullptr);
    EXPECT_EQ(engine::Bluetooth::DefaultAdapter(world), nullptr);
    central.Initialize(
        true, false, [&] { order.push_back("initialized"); }, nullptr);
    Step();
    // Three entries from the first step plus input and ui from the second make five; a sixth would
    // be the second initialized report.
    EXPECT_EQ(order.size(), 5u); // no longer pumped
}

TEST_F(BluetoothInstallTest, LookingAgainMayPutAnotherBackendInPlaceOfTheOneAsked)
{
    const auto clock = [this] { return world.GetTime().UnscaledTime(); };
    engine::SimulatedCentral stand_in {clock}, found {clock};
    EXPECT_FALSE(engine::Bluetooth::LookAgain(world)); // nothing installed

    // Declared ahead of look, which captures it by reference and assigns to it while LookAgain is
    // still running.
    engine::Bluetooth::Installation installation;
    int looks = 0;
    bool adapterThere = false;
    const auto look = [&] {
        ++looks;
        if (!adapterThere)
            return false;
        // Replaced from inside its own look, as a real backend switch is.
        installation = engine::Bluetooth::Install(world, found);
        return true;
    };
    installation = engine::Bluetooth::Install(world, stand_in, "Stand-in", look);
    EXPECT_FALSE(engine::Bluetooth::LookAgain(world));
    EXPECT_EQ(&engine::Bluetooth::Central(world), &stand_in);
    EXPECT_EQ(engine::Bluetooth::Banner(world), "Stand-in");

    adapterThere = true;
    EXPECT_TRUE(engine::Bluetooth::LookAgain(world));
    EXPECT_EQ(&engine::Bluetooth::Central(world), &found);
    EXPECT_EQ(engine::Bluetooth::Banner(world), "");
    // The new backend is final: there is nothing more to look for.
    EXPECT_FALSE(engine::Bluetooth::LookAgain(world));
    // One look found nothing and one replaced the backend; the last LookAgain ran none, since
    // found was installed without a look function.
    EXPECT_EQ(looks, 2);
}

} // namespace

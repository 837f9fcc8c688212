/*
 * Checks that installing a central in a world ties its reports to the frame: Initialize only
 * queues its callback, and the next Step delivers it ahead of the input and UI phases. The
 * installation object owns that tie, so the inner scope marks where pumping starts and ends.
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
        auto installation = engine::Bluetooth::Install(world, central);
        EXPECT_EQ(&engine::Bluetooth::Central(world), &central);
        EXPECT_EQ(engine::Bluetooth::DefaultAdapter(world), central.Adapter());
        central.Initialize(
            true, false, [&] { order.push_back("initialized"); }, nullptr);
        EXPECT_TRUE(order.empty());
        Step();
        EXPECT_EQ(order, (std::vector<std::string> {"initialized", "input", "ui"}));
    }
    // With the installation destroyed, the world still answers with a central, but one without an
    // adapter.
    EXPECT_EQ(engine::Bluetooth::Central(world).Adapter(), nullptr);
    EXPECT_EQ(engine::Bluetooth::DefaultAdapter(world), nullptr);
    central.Initialize(
        true, false, [&] { order.push_back("initialized"); }, nullptr);
    Step();
    // Three entries from the first step plus input and ui from the second make five; a sixth would
    // be a late "initialized".
    EXPECT_EQ(order.size(), 5u); // no longer pumped
}

} // namespace

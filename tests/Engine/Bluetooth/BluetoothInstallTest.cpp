#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "tests/Support/EngineFixture.h"

namespace {

using BluetoothInstallTest = testing_support::EngineFixture;

TEST_F(BluetoothInstallTest, ReportsArriveInThePlatformPhaseOfTheNextFrame)
{
    engine::SimulatedCentral central {[this] { return world.GetTime().UnscaledTime(); }};
    std::vector<std::string> order;
    auto ui = world.UIDispatchPhase().Subscribe([&] { order.push_back("ui"); });
    {
        auto installation = engine::Bluetooth::Install(world, central);
        EXPECT_EQ(&engine::Bluetooth::Central(), &central);
        EXPECT_EQ(engine::Bluetooth::DefaultAdapter(), central.Adapter());
        central.Initialize(
            true, false, [&] { order.push_back("initialized"); }, nullptr);
        EXPECT_TRUE(order.empty());
        Step();
        EXPECT_EQ(order, (std::vector<std::string> {"initialized", "ui"}));
    }
    EXPECT_EQ(engine::Bluetooth::Central().Adapter(), nullptr);
    EXPECT_EQ(engine::Bluetooth::DefaultAdapter(), nullptr);
    central.Initialize(
        true, false, [&] { order.push_back("initialized"); }, nullptr);
    Step();
    EXPECT_EQ(order.size(), 3u); // no longer pumped
}

} // namespace

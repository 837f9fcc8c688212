/*
 * Clicks real buttons and queues real key events to check that Escape takes panels away one at a
 * time: the robot list goes first and ends its scan, then the home panel under it. A simulated
 * Bluetooth backend serves the scan, and the helpers run a frame after their input so that the
 * next check sees its effect.
 */
#include "App/Screens/Parts/DevicePickerArea.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "tests/App/Screens/AppScreenFixture.h"
#include "tests/Support/Click.h"

#include <string>

namespace kelo {
namespace {

// The Control screen over the simulated robots, whose list scans while it is shown.
class DevicePickerAreaTest : public testing_support::AppScreenFixture {
protected:
    void SetUp() override
    {
        AppScreenFixture::SetUp();
        Open();
        Step(10);
    }
    void Tap(const std::string& button)
    {
        testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
        Step();
    }
    void Press(engine::Key key)
    {
        // Down and up are queued before a single frame runs, so one call is one whole key press,
        // not a held key.
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.KeyDown(key);
        input.KeyUp(key);
        Step();
    }
    bool Shown(const std::string& name) const { return world.Find(name) != nullptr; }

    BluetoothBackend bluetooth {world, Simulated()};

private:
    static BluetoothBackend::Options Simulated()
    {
        BluetoothBackend::Options sim;
        sim.choice = "sim";
        return sim;
    }
};

TEST_F(DevicePickerAreaTest, EscapeClosesTheRobotListAloneAndEndsItsScan)
{
    Tap("Home Button");
    Tap("Connect Button");
    ASSERT_TRUE(Shown("Device List Panel"));
    const BLEController* link = BLEController::Of(world);
    // Asserted before Escape, or the scan check below would pass without a scan having run.
    ASSERT_TRUE(link->IsScanning());
    Press(engine::Key::Escape);
    EXPECT_FALSE(Shown("Device List Panel"));
    EXPECT_FALSE(link->IsScanning());
    EXPECT_TRUE(Shown("Home Panel")) << "one press closes one panel";
    Press(engine::Key::Escape);
    EXPECT_FALSE(Shown("Home Panel"));
}

} // namespace
} // namespace kelo

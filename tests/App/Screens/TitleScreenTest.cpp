#include "App/Screens/TitleScreen.h"
#include "App/Screens/RegisterScreens.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/UI/BLEUIController.h"
#include "tests/Support/EngineFixture.h"

#include <set>
#include <string>

namespace kelo {
namespace {

class TitleScreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        RegisterScreens(world);
        ASSERT_TRUE(world.LoadScreen(TitleScreen::kName));
    }

    std::string GaugeText(const char* gauge) const
    {
        return world.Find(gauge)->Find("Value")->GetComponent<engine::Text>()->GetText();
    }
    engine::Quat Turn(const char* joint) const { return world.Find(joint)->GetTransform().LocalRotation(); }
    void Tap(const char* button)
    {
        world.Find(button)->GetComponent<engine::Button>()->OnClick().Raise();
        Step();
    }
};

TEST_F(TitleScreenTest, TheRobotPerformsTheIntroAndTheGaugesFollow)
{
    Step(60);
    const engine::Quat shoulder = Turn("TeskA1");
    std::set<std::string> shown;
    for (int second = 0; second < 8; ++second) {
        shown.insert(GaugeText("Shoulder Gauge"));
        Step(30);
    }
    EXPECT_NE(Turn("TeskA1"), shoulder);
    // The shoulder swings across its range over the first scenes: many different angles shown.
    EXPECT_GE(shown.size(), 4u);
    EXPECT_FALSE(world.Find("Status Text")->GetComponent<engine::Text>()->GetText().empty());
}

TEST_F(TitleScreenTest, TheDemoReachesTheRobotOnlyWhileItsToggleIsOn)
{
    Step();
    auto* device = world.FindComponents<QuarnDeviceController>().front();
    EXPECT_FALSE(device->bleUIController);
    auto* toggle = world.Find("Play Demo Toggle")->GetComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    EXPECT_EQ(device->bleUIController.Get(), world.FindComponents<BLEUIController>().front());
    toggle->SetIsOn(false);
    EXPECT_FALSE(device->bleUIController);
}

TEST_F(TitleScreenTest, MenuButtonsLeadToTheOtherScreensAndBack)
{
    Step();
    for (const char* button : {"Control Button", "Brick Loader Button", "Time Attack Button"}) {
        Tap(button);
        EXPECT_NE(world.ActiveScreen(), TitleScreen::kName) << button;
        Tap("Back");
        EXPECT_EQ(world.ActiveScreen(), TitleScreen::kName) << button;
        Step(5);
    }
    // One link survives all the loads.
    EXPECT_EQ(world.FindComponents<BLEController>().size(), 1u);
    EXPECT_NE(world.Find("TeskA1"), nullptr);
}

} // namespace
} // namespace kelo

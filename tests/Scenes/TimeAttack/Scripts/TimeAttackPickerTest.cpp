#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"

#include "Scripts/BLE/UI/BLEPickerTemplates.h"
#include "Scripts/UI/BLEUIController.h"
#include "tests/Scripts/BLE/BLELinkFixture.h"

namespace kelo {
namespace {

// The time attack screen opened with or without a robot on the link.
class TimeAttackPickerTest : public testing_support::BLELinkFixture {
protected:
    // Whether the device panel is shown once the screen has started.
    bool PanelShownAtStart()
    {
        engine::GameObject& screen = world.CreateObject("Screen");
        auto& picker = screen.AddComponent<BLEUIController>();
        engine::GameObject& panel = BLEPickerTemplates::DevicePanel(picker, screen);
        auto& game = world.CreateObject("Game").AddComponent<TimeAttackMain>();
        game.bleUIController = picker;
        game.bLEController = *link;
        Step();
        return panel.ActiveSelf();
    }
};

TEST_F(TimeAttackPickerTest, WithoutARobotTheScreenOpensThePicker)
{
    BringUp();
    EXPECT_TRUE(PanelShownAtStart());
}

TEST_F(TimeAttackPickerTest, WithARobotConnectedThePickerStaysClosed)
{
    BringUp();
    Connect();
    ASSERT_NE(link->ConnectedDevice(), nullptr);
    EXPECT_FALSE(PanelShownAtStart());
}

} // namespace
} // namespace kelo

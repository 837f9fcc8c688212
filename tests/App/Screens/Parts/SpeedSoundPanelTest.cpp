/*
 * Builds the speed and sound panel on a canvas beside a robot controller and checks both
 * directions between them: the selectors open at the controller's values, and a picked entry
 * changes the controller. A second test adds toggles and checks where the rows end up. Each test
 * builds its own panel and steps a frame before it reads widgets or screen rectangles.
 */
#include "App/Screens/Parts/SpeedSoundPanel.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

// The panel as a screen with the physics robot's controller uses it: the user's choices.
class SpeedSoundPanelTest : public testing_support::EngineFixture {
protected:
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Menu").GetGameObject();
    QuarnController& robot = world.CreateObject("Robot").AddComponent<QuarnController>();
};

TEST_F(SpeedSoundPanelTest, ChoicesReachTheControllerAndStartAtItsValues)
{
    SpeedSoundPanel::Build(canvas, robot, SpeedSoundPanel::Use::Choices, {{0, 0}, {16, 16}, {250, 0}, {0, 0}});
    Step();
    auto* speed = world.Find("Speed Dropdown")->GetComponent<engine::Dropdown>();
    auto* sound = world.Find("Sound Dropdown")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(world.Find("Speed Dropdown Row")->Find("Label")->GetComponent<engine::Text>()->GetText(), "Speed");
    EXPECT_EQ(speed->captionText->GetText(), std::to_string(robot.Speed()));
    EXPECT_EQ(sound->Value(), 0);
    EXPECT_TRUE(speed->IsInteractable());
    // Entries count from zero and speeds from one, so entry 4 means speed 5. Sound entries carry
    // the sound number itself, so entry 2 stays 2.
    speed->SetValue(4);
    EXPECT_EQ(robot.Speed(), 5);
    sound->SetValue(2);
    EXPECT_EQ(QuarnControlInfo::From(robot.ControlInfo())->Sound, 2);
}

TEST_F(SpeedSoundPanelTest, TogglesStackBelowTheSelectorsInsideThePanel)
{
    engine::GameObject& panel
        = SpeedSoundPanel::Build(canvas, robot, SpeedSoundPanel::Use::Choices, {{0, 0}, {16, 16}, {250, 0}, {0, 0}});
    SpeedSoundPanel::AddToggle(panel, "First Toggle", "First");
    SpeedSoundPanel::AddToggle(panel, "Second Toggle", "Second");
    Step();
    const engine::RectF box = engine::RectTransform::Of(panel).ScreenRect();
    // The panel grew upward from where it was placed.
    EXPECT_NEAR(box.y, 16 * canvas.GetComponent<engine::Canvas>()->ScaleFactor(), 0.01f);
    // Screen y grows upward, so y + height is a top edge. The bound starts at the panel's top and
    // drops to the bottom of each row in turn, so the names must stay listed from top to bottom.
    float below = box.y + box.height;
    for (const char* row : {"Speed Dropdown Row", "Sound Dropdown Row", "First Toggle", "Second Toggle"}) {
        const engine::RectF r = engine::RectTransform::Of(*panel.Find(row)).ScreenRect();
        EXPECT_LE(r.y + r.height, below + 0.01f) << row << " runs into the row above";
        EXPECT_GE(r.y, box.y) << row << " leaves the panel";
        EXPECT_GE(r.x, box.x) << row;
        EXPECT_LE(r.x + r.width, box.x + box.width) << row;
        below = r.y;
    }
}

} // namespace
} // namespace kelo

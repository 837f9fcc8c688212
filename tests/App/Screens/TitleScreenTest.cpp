/*
 * Loads the title screen into a world that is stepped frame by frame and checks the robot's demo,
 * the selectors that mirror it, the view of the desk, the help panel and the ways to other
 * screens. The fixture installs a temporary data folder, registers the screens and loads the title
 * screen before a test body runs. Tests then inject input, step frames and read objects back by
 * name. Input goes either straight to a button component or in as pointer events at a screen
 * position.
 */
#include "App/Screens/TitleScreen.h"
#include "App/Screens/RegisterScreens.h"

#include "App/AppInfo.h"
#include "App/Screens/Parts/DeskStage.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/UI/BLEUIController.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <set>
#include <string>
#include <utility>

namespace kelo {
namespace {

class TitleScreenTest : public testing_support::EngineFixture {
protected:
    // Registration comes before the load because the load asks for the screen by name. A failed
    // assertion here keeps the test body from running, so the tests may count on the screen being
    // loaded.
    void SetUp() override
    {
        RegisterScreens(world);
        ASSERT_TRUE(world.LoadScreen(TitleScreen::kName));
    }

    // Reads the child called Value of the named gauge. Nothing is checked for null on the way, so
    // the gauge, its child and the Text must exist.
    std::string GaugeText(const char* gauge) const
    {
        return world.Find(gauge)->Find("Value")->GetComponent<engine::Text>()->GetText();
    }
    engine::Quat Turn(const char* joint) const { return world.Find(joint)->GetTransform().LocalRotation(); }
    // Hands over the Button component and no screen position, so what covers the button on screen
    // is not put to the test; Click does that.
    void Tap(const char* button)
    {
        testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
        Step();
    }
    // A real click at the middle of an object, through the event system.
    void Click(const char* name)
    {
        // The rect's origin is a corner, so half its size leads to the middle: x 100 and width 40
        // give 120.
        const engine::RectF rect = engine::RectTransform::Of(*world.Find(name)).ScreenRect();
        const engine::Vec2 centre {rect.x + rect.width / 2, rect.y + rect.height / 2};
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.MouseDown(centre);
        input.MouseUp(centre);
        Step(2);
    }

    // The help names the folders, and the screens the menu opens keep their motion there.
    testing_support::TempDir data;
    // Members are built in declaration order, after the base's world: the folder, the paths in it,
    // then their installation. All three are ready before SetUp loads the screen, and destruction
    // runs the other way round.
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
};

TEST_F(TitleScreenTest, TheRobotPerformsTheIntroAndTheGaugesFollow)
{
    Step(60);
    const engine::Quat shoulder = Turn("TeskA1");
    std::set<std::string> shown;
    // Texts are read before each step, at frames 60, 90 and so on to 270, and the joint is
    // compared at frame 300. The set drops repeated readings, so its size counts distinct ones.
    for (int second = 0; second < 8; ++second) {
        shown.insert(GaugeText("Shoulder Gauge"));
        Step(30);
    }
    EXPECT_NE(Turn("TeskA1"), shoulder);
    // The shoulder swings across its range over the first scenes: many different angles shown.
    EXPECT_GE(shown.size(), 4u);
    EXPECT_FALSE(world.Find("Status Text")->GetComponent<engine::Text>()->GetText().empty());
}

TEST_F(TitleScreenTest, TheSelectorsShowTheDemosSpeedAndSoundAndTakeNoClicks)
{
    EXPECT_EQ(world.Find("Speed Dropdown Row")->Find("Label")->GetComponent<engine::Text>()->GetText(), "Demo speed");
    EXPECT_EQ(world.Find("Sound Dropdown Row")->Find("Label")->GetComponent<engine::Text>()->GetText(), "Demo sound");
    auto* speed = world.Find("Speed Dropdown")->GetComponent<engine::Dropdown>();
    auto* sound = world.Find("Sound Dropdown")->GetComponent<engine::Dropdown>();
    const auto* robot = world.FindComponents<QuarnPoseController>().front();
    engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
    std::set<int> speedsShown;
    // 840 frames with a click at 0, 60 and so on to 780: fourteen clicks, seven on each selector.
    for (int frame = 0; frame < 60 * 14; ++frame) {
        // One selector a click, a second apart: a list open over the screen would take the next click.
        if (frame % 60 == 0) {
            const engine::Dropdown* selector = frame % 120 == 0 ? speed : sound;
            const engine::RectF rect = engine::RectTransform::Of(selector->GetGameObject()).ScreenRect();
            const engine::Vec2 centre {rect.x + rect.width / 2, rect.y + rect.height / 2};
            input.MouseDown(centre);
            input.MouseUp(centre);
        }
        Step();
        ASSERT_FALSE(speed->IsExpanded() || sound->IsExpanded()) << "frame " << frame;
        const auto now = QuarnControlInfo::From(robot->ControlInfo());
        // The dropdown counts from 0 and the robot's speed from 1, so index 0 stands for speed 1.
        // Sound uses the same number on both sides.
        ASSERT_EQ(speed->Value() + 1, now->Speed) << "frame " << frame;
        ASSERT_EQ(sound->Value(), now->Sound) << "frame " << frame;
        speedsShown.insert(speed->Value());
    }
    // The intro runs at several speeds: the selector followed it, not a fixed choice.
    EXPECT_GE(speedsShown.size(), 2u);
}

TEST_F(TitleScreenTest, EvenTheLowestViewSeesTheDeskFromAbove)
{
    Step(40); // past the opening glide
    auto* camera = world.Find("Main Camera");
    auto* orbit = camera->GetComponent<SphericalCameraController>();
    const auto* desk = world.Find("Desk");
    const float deskTop = desk->GetTransform().Position().y + DeskStage::kDeskThickness / 2;
    // The robot stands on the desk.
    EXPECT_NEAR(world.Find("Quarn Robot")->GetTransform().Position().y, deskTop, 1e-3f);
    for (const float azimuth : {0.0f, 90.0f, 180.0f, 235.0f, 300.0f}) {
        orbit->SetPosition(azimuth, -20); // clamped to the lowest view, elevation 0
        EXPECT_EQ(orbit->Elevation_deg(), 0) << azimuth;
        EXPECT_NEAR(camera->GetTransform().Position().y, 0, 1e-3f) << azimuth;
        // The orthographic view looks along the camera's forward: down onto the desk's top.
        EXPECT_LT(camera->GetTransform().Forward().y, -0.02f) << azimuth;
        // The camera was just found at height 0, so a surface below 0 lies below the camera as
        // well.
        EXPECT_LT(deskTop, 0) << azimuth;
    }
}

TEST_F(TitleScreenTest, HelpOpensAPanelThatHoldsTheScreenBehindUntilClosed)
{
    Step();
    engine::GameObject* panel = world.Find("Help Canvas")->Find("Help Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    Click("Help Button");
    ASSERT_TRUE(panel->ActiveInHierarchy());
    const std::string text = panel->Find("Help Body/Help Text")->GetComponent<engine::Text>()->GetText();
    // Fragments that may stand anywhere in the text, in any order. The last three are built from
    // the temporary folder, so the help must read the installed paths and not a fixed location.
    const std::string expected[] = {
        "plays a demo",
        "Control drives",
        "Brick Loader is a game",
        "Time Attack is a game",
        "Drag over the view",
        "F1 opens this help",
        std::string("KELO Companion ") + AppInfo::kVersion,
        "Motions: " + (data / "save/quarn").string(),
        "Settings: " + data.Path().string(),
        "Log: " + (data / AppInfo::kLogFileName).string(),
    };
    for (const std::string& part : expected)
        EXPECT_NE(text.find(part), std::string::npos) << part << " is not in:\n" << text;
    EXPECT_EQ(text.find("http"), std::string::npos);
    // While it is open the menu behind takes no click.
    Click("Control Button");
    EXPECT_EQ(world.ActiveScreen(), TitleScreen::kName);
    Click("Help Close Button");
    EXPECT_FALSE(panel->ActiveInHierarchy());
    // The same click now works, which shows that the one before was held back by the panel and did
    // not simply miss the button.
    Click("Control Button");
    EXPECT_EQ(world.ActiveScreen(), "Control");
}

TEST_F(TitleScreenTest, TheDemoReachesTheRobotOnlyWhileItsToggleIsOn)
{
    Step();
    auto* device = world.FindComponents<QuarnDeviceController>().front();
    EXPECT_FALSE(device->bleUIController);
    auto* toggle = world.Find("Play Demo Toggle")->GetComponent<engine::Toggle>();
    // No frame is stepped between the switch and the check, so the link must be set and cleared
    // within SetIsOn itself.
    toggle->SetIsOn(true);
    EXPECT_EQ(device->bleUIController.Get(), world.FindComponents<BLEUIController>().front());
    toggle->SetIsOn(false);
    EXPECT_FALSE(device->bleUIController);
}

TEST_F(TitleScreenTest, MenuButtonsLeadToTheirScreensAndBack)
{
    Step();
    const std::pair<const char*, const char*> routes[] = {
        {"Control Button", "Control"},
        {"Brick Loader Button", "BrickLoader"},
        {"Time Attack Button", "TimeAttack"},
    };
    for (const auto& [button, screen] : routes) {
        Tap(button);
        EXPECT_EQ(world.ActiveScreen(), screen) << button;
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

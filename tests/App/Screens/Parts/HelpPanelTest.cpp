#include "App/Screens/Parts/HelpPanel.h"

#include "App/AppInfo.h"
#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "Scripts/UI/BLEUIController.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

class HelpPanelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { RegisterScreens(world); }

    void Press(engine::Key key)
    {
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.KeyDown(key);
        input.KeyUp(key);
        Step();
    }
    engine::GameObject& Panel() { return *world.Find("Help Canvas")->Find("Help Panel"); }
    std::string Shown() { return Panel().Find("Help Body/Help Text")->GetComponent<engine::Text>()->GetText(); }

    testing_support::TempDir data;
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
    BluetoothBackend bluetooth {world, Simulated()};

private:
    static BluetoothBackend::Options Simulated()
    {
        BluetoothBackend::Options sim;
        sim.choice = "sim";
        return sim;
    }
};

TEST_F(HelpPanelTest, EveryScreenOpensItsOwnHelpWithF1AndEscapeClosesIt)
{
    struct Case {
        const char* screen;
        std::vector<std::string> own; // what only this screen's help says
        std::vector<std::string> others; // what it leaves to other screens
    };
    const Case cases[] = {
        {"Title", {"plays a demo", "Play demo on robot", "opens the link panel"},
            {"1-6 pick an axis", "Insert adds a scene"}},
        {"Control",
            {"1-6 pick an axis", "Insert adds a scene", "Ctrl+Z undoes", "Motions lists", "opens the link panel"},
            {"plays a demo"}},
        {"BrickLoader", {"1-6 pick an axis", "orange disc", "opens the link panel"},
            {"Insert adds a scene", "countdown"}},
        {"TimeAttack", {"1-6 pick an axis", "countdown", "Done", "opens the link panel"},
            {"Insert adds a scene", "orange disc"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(world.LoadScreen(c.screen));
        Step();
        ASSERT_NE(world.Find("Help Button"), nullptr) << c.screen;
        EXPECT_FALSE(Panel().ActiveInHierarchy()) << c.screen;
        Press(engine::Key::F1);
        ASSERT_TRUE(Panel().ActiveInHierarchy()) << c.screen;
        const std::string text = Shown();
        for (const std::string& part : c.own)
            EXPECT_NE(text.find(part), std::string::npos) << c.screen << ": " << part << " is not in:\n" << text;
        for (const std::string& part : c.others)
            EXPECT_EQ(text.find(part), std::string::npos) << c.screen << ": " << part << " is in:\n" << text;
        for (const std::string& part : {std::string(AppInfo::kName) + " " + AppInfo::kVersion,
                 std::string("Ctrl+F1 shows the object inspector"), "Log: " + (data / AppInfo::kLogFileName).string()})
            EXPECT_NE(text.find(part), std::string::npos) << c.screen << ": " << part;
        Press(engine::Key::Escape);
        EXPECT_FALSE(Panel().ActiveInHierarchy()) << c.screen;
        EXPECT_EQ(world.ActiveScreen(), c.screen);
    }
}

TEST_F(HelpPanelTest, EscapeClosesTheHelpBeforeThePanelBelowIt)
{
    ASSERT_TRUE(world.LoadScreen("Control"));
    Step();
    BLEUIController& picker = *world.FindComponents<BLEUIController>().front();
    picker.Show();
    Step();
    engine::GameObject& devices = picker.deviceListPanel.Required();
    ASSERT_TRUE(devices.ActiveInHierarchy());
    Press(engine::Key::F1);
    ASSERT_TRUE(Panel().ActiveInHierarchy());
    Press(engine::Key::Escape);
    EXPECT_FALSE(Panel().ActiveInHierarchy());
    EXPECT_TRUE(devices.ActiveInHierarchy());
    Press(engine::Key::Escape);
    EXPECT_FALSE(devices.ActiveInHierarchy());
}

// F1 over another panel opens the help on top of it; each Escape closes one panel, the top one.
TEST_F(HelpPanelTest, OverAnotherPanelEachEscapeClosesOnlyTheTopmostOnEveryScreen)
{
    struct Below {
        const char* name;
        std::function<engine::GameObject&(engine::World&)> open;
    };
    const Below belows[] = {
        {"link panel",
            [](engine::World& world) -> engine::GameObject& {
                testing_support::Click(*world.Find("Link Indicator")->GetComponent<engine::Button>());
                return *world.Find("Link Canvas")->Find("Link Panel");
            }},
        {"device list",
            [](engine::World& world) -> engine::GameObject& {
                BLEUIController& picker = *world.FindComponents<BLEUIController>().front();
                picker.Show();
                return picker.deviceListPanel.Required();
            }},
    };
    for (const char* screen : {"Title", "Control", "BrickLoader", "TimeAttack"})
        for (const Below& below : belows) {
            const std::string where = std::string(screen) + ", over the " + below.name;
            ASSERT_TRUE(world.LoadScreen(screen));
            Step();
            engine::GameObject& under = below.open(world);
            Step();
            ASSERT_TRUE(under.ActiveInHierarchy()) << where;
            Press(engine::Key::F1);
            ASSERT_TRUE(Panel().ActiveInHierarchy()) << where;
            Press(engine::Key::Escape);
            EXPECT_FALSE(Panel().ActiveInHierarchy()) << where;
            EXPECT_TRUE(under.ActiveInHierarchy()) << where;
            Press(engine::Key::Escape);
            EXPECT_FALSE(under.ActiveInHierarchy()) << where;
            EXPECT_EQ(world.ActiveScreen(), screen) << where;
        }
}

} // namespace
} // namespace kelo

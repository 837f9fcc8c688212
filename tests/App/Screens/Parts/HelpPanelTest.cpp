/*
 * Runs the help panel in two ways: inside the registered screens, where F1 opens it and Escape
 * closes it, and on a bare canvas in a world of its own, where its text size is measured at
 * several window sizes. The screen tests check that a screen's help holds its own hints and leaves
 * out those of others, and that Escape closes the help before a panel under it. Input goes through
 * the event system's queue and takes effect when a frame is stepped.
 */
#include "App/Screens/Parts/HelpPanel.h"

#include "App/AppInfo.h"
#include "App/Screens/RegisterScreens.h"
#include "App/Theme.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "Scripts/UI/BLEUIController.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

class HelpPanelTest : public testing_support::EngineFixture {
protected:
    // The tests load screens by name, so the names have to be registered before the first
    // LoadScreen.
    void SetUp() override { RegisterScreens(world); }

    void Press(engine::Key key)
    {
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.KeyDown(key);
        input.KeyUp(key);
        Step();
    }
    // Looked up afresh on each call, as the tests load one screen after another. Both lookups are
    // dereferenced unchecked, so a screen with a help canvas must be loaded.
    engine::GameObject& Panel() { return *world.Find("Help Canvas")->Find("Help Panel"); }
    std::string Shown() { return Panel().Find("Help Body/Help Text")->GetComponent<engine::Text>()->GetText(); }

    testing_support::TempDir data;
    engine::DataPaths paths {data.Path()};
    // Members start in this order and end in reverse, so the installation ends before the paths
    // object it refers to and the temporary folder go away.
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
    // The lists cross-check the screens: "orange disc" must be in BrickLoader's help and absent
    // from TimeAttack's, "countdown" the other way round, so one text shared by both screens would
    // fail.
    const Case cases[] = {
        {"Title", {"plays a demo", "Play demo on robot", "opens the link panel"},
            {"1-6 pick an axis", "Insert adds a scene"}},
        {"Control",
            {"1-6 pick an axis", "Insert adds a scene", "Ctrl+Z undoes", "Motions lists", "opens the link panel",
                "Record driving", "Tools mirrors, reverses or retimes"},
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
        // Common to the four helps: name and version, the inspector key and the log's path. The
        // path is expected inside the temporary folder, which shows that the help goes by the
        // installed data paths.
        for (const std::string& part : {std::string(AppInfo::kName) + " " + AppInfo::kVersion,
                 std::string("Ctrl+F1 shows the object inspector"), "Log: " + (data / AppInfo::kLogFileName).string()})
            EXPECT_NE(text.find(part), std::string::npos) << c.screen << ": " << part;
        Press(engine::Key::Escape);
        EXPECT_FALSE(Panel().ActiveInHierarchy()) << c.screen;
        // Escape was used up by the help and has not left the screen as well.
        EXPECT_EQ(world.ActiveScreen(), c.screen);
    }
}

TEST_F(HelpPanelTest, AHelpTooLongForTheWindowIsSetSmallerToFitAndAShortOneIsNot)
{
    const auto lines = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "  a line of this screen's help\n";
        return text;
    };
    struct Case {
        int lines;
        engine::Vec2 window;
        bool smaller;
    };
    // A 16:9 window is the lowest in the canvas's units.
    const Case cases[] = {{5, {1920, 1080}, false}, {20, {800, 600}, false}, {45, {800, 600}, true},
        {45, {1920, 1080}, true}, {45, {2560, 1440}, true}};
    // The size used when nothing has to shrink, taken from the first case. That case must
    // therefore stay one that fits, here 5 lines in 1920 x 1080.
    int full = 0;
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.lines) + " lines at " + std::to_string(int(c.window.x));
        // A world for each case hides the fixture's, so one case's canvases and font size cannot
        // reach the next.
        engine::World world;
        const engine::Connection installed = world.Systems().dataPaths.Install(paths);
        engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Screen Canvas", Theme::Layer::View).GetGameObject();
        engine::Button& opener = HelpPanel::Build(canvas, {{0, 1}, {16, -16}, {120, 48}, {0, 1}}, lines(c.lines));
        // The help may lie on another canvas than the opener, so the size is set on all canvases
        // found, and before the click, so that the panel opens at it.
        for (engine::Canvas* each : world.FindComponents<engine::Canvas>())
            each->SetScreenSize(int(c.window.x), int(c.window.y));
        testing_support::Click(opener);
        engine::GameObject& body = *world.Find("Help Body");
        const engine::Text& text = *body.Find("Help Text")->GetComponent<engine::Text>();
        const engine::RectF shown = engine::RectTransform::Of(body).ScreenRect();
        EXPECT_GE(shown.y, 0) << where;
        EXPECT_LE(shown.y + shown.height, c.window.y) << where;
        if (full == 0)
            full = text.fontSize;
        if (c.smaller) {
            EXPECT_LT(text.fontSize, full) << where;
            // No smaller than the window needs: set a point larger, it would reach about its edges.
            const float pixelsPerUnit = shown.height / engine::RectTransform::Of(body).Height();
            // One more point makes a line about one unit taller, so the body grows by count *
            // pixelsPerUnit pixels. The sum must pass 97% of the window's height, 1047.6 of 1080
            // pixels, or a larger size would have fitted.
            const auto count = std::count(text.GetText().begin(), text.GetText().end(), '\n') + 1;
            EXPECT_GT(shown.height + static_cast<float>(count) * pixelsPerUnit, 0.97f * c.window.y) << where;
        } else {
            EXPECT_EQ(text.fontSize, full) << where;
        }
        world.Shutdown();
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
        // Opens the panel in the loaded screen and returns it, so the loop can treat both panels
        // alike.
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
            // Loaded anew for each of the 8 pairs of screen and panel, so no panel is left open
            // from the pair before.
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

#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "tests/Support/Click.h"
#include "tests/Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelo {
namespace {

struct Panel {
    std::string name;
    engine::RectF rect;
    // 0, or the modal backdrop the panel lies on: what is under a backdrop is covered.
    int modalLayer = 0;
};

bool StretchesOverItsParent(engine::GameObject& object)
{
    const engine::RectTransform& rect = engine::RectTransform::Of(object);
    return rect.AnchorMin() == engine::Vec2(0, 0) && rect.AnchorMax() == engine::Vec2(1, 1);
}

// A stretched layer that visibly shades what lies below it (a modal screen's backdrop).
bool IsBackdrop(const engine::GameObject& object)
{
    const engine::Image* image = object.GetComponent<engine::Image>();
    return image != nullptr && image->color.w > 0;
}

// What a screen shows on top of its canvases, in screen pixels: the active children of every
// canvas, looking through layers that stretch over the whole canvas (backgrounds, the orbit
// area, modal backdrops). The layers of the 3D view's overlay that only follow the model are
// skipped.
std::vector<Panel> TopLevelPanels(const engine::World& world)
{
    std::vector<Panel> panels;
    int backdrops = 0;
    for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>()) {
        std::vector<std::pair<engine::GameObject*, int>> pending;
        for (engine::GameObject* child : canvas->GetGameObject().Children())
            pending.emplace_back(child, 0);
        while (!pending.empty()) {
            auto [object, layer] = pending.back();
            pending.pop_back();
            if (!object->ActiveInHierarchy())
                continue;
            if (!StretchesOverItsParent(*object)) {
                panels.push_back({canvas->GetGameObject().Name() + "/" + object->Name(),
                    engine::RectTransform::Of(*object).ScreenRect(), layer});
                continue;
            }
            if (IsBackdrop(*object))
                layer = ++backdrops;
            if (object->Name() != "Axis Gauges" && object->Name() != "Model Labels")
                for (engine::GameObject* child : object->Children())
                    pending.emplace_back(child, layer);
        }
    }
    return panels;
}

bool Inside(const engine::RectF& r, engine::Vec2 window)
{
    constexpr float slack = 0.5f;
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= window.x + slack && r.y + r.height <= window.y + slack;
}

bool Overlap(const engine::RectF& a, const engine::RectF& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ScreenLayoutTest, NoTwoPanelsOverlapAndAllFitTheWindow)
{
    // The Control screen reads its motion from the data folder.
    testing_support::TempDir data;
    engine::DataPaths paths {data.Path()};
    const char* screens[] = {"Title", "Control", "BrickLoader", "TimeAttack"};
    const engine::Vec2 windows[] = {{800, 600}, {1024, 768}, {1280, 800}, {1920, 1080}, {2560, 1440}};
    for (const char* screen : screens)
        for (const engine::Vec2 window : windows) {
            const std::string where = std::string(screen) + " at " + std::to_string(int(window.x)) + "x"
                + std::to_string(int(window.y)) + ": ";
            engine::World world;
            engine::FrameRunner runner(world);
            const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
            // The simulated robots, so the title shows its banner.
            BluetoothBackend::Options sim;
            sim.choice = "sim";
            BluetoothBackend bluetooth(world, sim);
            RegisterScreens(world);
            ASSERT_TRUE(world.LoadScreen(screen));
            runner.Step(1.0 / 60);
            for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>())
                canvas->SetScreenSize(int(window.x), int(window.y));
            for (engine::Camera* camera : world.FindComponents<engine::Camera>())
                camera->SetScreenSize(int(window.x), int(window.y));
            runner.Step(1.0 / 60);
            const auto check = [&](const std::string& state) {
                const std::vector<Panel> panels = TopLevelPanels(world);
                EXPECT_GE(panels.size(), 3u) << where << state;
                if (std::string(screen) == "Control") {
                    EXPECT_TRUE(std::any_of(panels.begin(), panels.end(),
                        [](const Panel& panel) { return panel.name == "Recording Canvas/Timeline"; }))
                        << where << state << "the recording strip is shown";
                }
                for (std::size_t i = 0; i < panels.size(); ++i) {
                    const engine::RectF& r = panels[i].rect;
                    EXPECT_TRUE(Inside(r, window)) << where << state << panels[i].name << " leaves the window";
                    for (std::size_t j = i + 1; j < panels.size(); ++j)
                        EXPECT_FALSE(panels[i].modalLayer == panels[j].modalLayer && Overlap(r, panels[j].rect))
                            << where << state << panels[i].name << " and " << panels[j].name;
                }
            };
            check("");
            // Every screen's link panel, over everything else.
            testing_support::Click(*world.Find("Link Indicator")->GetComponent<engine::Button>());
            runner.Step(1.0 / 60);
            check("with the link panel open: ");
            testing_support::Click(*world.Find("Link Close Button")->GetComponent<engine::Button>());
            runner.Step(1.0 / 60);
            // The Control screen's other layouts, its home panel in their place, and the motions.
            if (std::string(screen) == "Control") {
                for (const char* button : {"Joystick Control Button", "Coordinate Control Button",
                         "Touch Control Button", "Home Button", "Motions Button"}) {
                    testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
                    runner.Step(1.0 / 60);
                    check(std::string("after ") + button + ": ");
                }
            }
            // The brick loader's play and game-over screens.
            if (std::string(screen) == "BrickLoader") {
                testing_support::Click(*world.Find("Start Button")->GetComponent<engine::Button>());
                runner.Step(1.0 / 60);
                check("in play: ");
                world.FindComponents<BrickLoaderMain>().front()->GameOver();
                runner.Step(1.0 / 60);
                check("at game over: ");
            }
            // The time attack opens with the picker over its intro; then the intro alone, a run,
            // the record, another run and its time over.
            if (std::string(screen) == "TimeAttack") {
                for (const char* button : {"Close", "Start Button", "Done Button", "Start Button"}) {
                    testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
                    runner.Step(1.0 / 60);
                    check(std::string("after ") + button + ": ");
                }
                world.Find("Time Attack")->GetComponent<TimeAttackMain>()->TimeOver();
                runner.Step(1.0 / 60);
                check("at time over: ");
            }
            // The help panel, once open, fits the window, and so does every line of its text,
            // above its Close button.
            testing_support::Click(*world.Find("Help Button")->GetComponent<engine::Button>());
            runner.Step(1.0 / 60);
            engine::GameObject& help = *world.Find("Help Canvas")->Find("Help Panel");
            const engine::RectF body = engine::RectTransform::Of(*help.Find("Help Body")).ScreenRect();
            EXPECT_TRUE(Inside(body, window)) << where << "the help panel leaves the window";
            engine::GameObject& label = *help.Find("Help Body/Help Text");
            const engine::Text& text = *label.GetComponent<engine::Text>();
            const engine::RectF lines = engine::RectTransform::Of(label).ScreenRect();
            const engine::RectF close
                = engine::RectTransform::Of(*help.Find("Help Body/Help Close Button")).ScreenRect();
            const auto count = std::count(text.GetText().begin(), text.GetText().end(), '\n') + 1;
            EXPECT_GE(lines.height + 0.5f, static_cast<float>(count) * text.ScreenFontSize()) << where << "help text";
            EXPECT_GE(lines.y, close.y + close.height) << where << "the help text runs under Close";
            EXPECT_GE(lines.y, body.y) << where;
            EXPECT_LE(lines.y + lines.height, body.y + body.height) << where;
            world.Shutdown();
        }
}

} // namespace
} // namespace kelo

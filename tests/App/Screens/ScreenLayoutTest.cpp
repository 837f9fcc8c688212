#include "App/Screens/RegisterScreens.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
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

// Draws something itself or through what it holds: a column whose content is hidden (the
// control layouts while the home panel takes their place) shows nothing.
bool ShowsSomething(const engine::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    if (object.GetComponent<engine::Graphic>() != nullptr)
        return true;
    const auto& children = object.Children();
    return std::any_of(
        children.begin(), children.end(), [](const engine::GameObject* child) { return ShowsSomething(*child); });
}

// A stretched layer that visibly shades what lies below it (a modal screen's backdrop).
bool IsBackdrop(const engine::GameObject& object)
{
    const engine::Image* image = object.GetComponent<engine::Image>();
    return image != nullptr && image->color.w > 0;
}

// What a screen shows on top of its canvases, in screen pixels: the active children of every
// canvas, looking through layers that stretch over the whole canvas (backgrounds, the orbit
// area, modal backdrops), leaving out containers that show nothing. The layers of the 3D view's
// overlay that only follow the model are skipped.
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
                if (ShowsSomething(*object))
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
            // The Control screen's other layouts, the folded column, its home panel in the place of
            // the layouts (opening the column again), and the motions.
            if (std::string(screen) == "Control") {
                for (const char* button : {"Joystick Control Button", "Coordinate Control Button",
                         "Touch Control Button", "Panel Collapse Button", "Home Button", "Motions Button"}) {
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
                testing_support::Click(*world.Find("Panel Collapse Button")->GetComponent<engine::Button>());
                runner.Step(1.0 / 60);
                check("in play, the controls folded: ");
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

// The screen's 3D objects (the robot, the Morv module, the blocks, the tip marker, whatever the
// game adds) as the camera shows them: every vertex in window pixels. The desk is left out: it
// reaches under the panels by design.
std::vector<std::pair<std::string, engine::Vec2>> SceneOnScreen(engine::World& world, const engine::Camera& camera)
{
    std::vector<std::pair<std::string, engine::Vec2>> points;
    for (engine::MeshRenderer* renderer : world.FindComponents<engine::MeshRenderer>()) {
        const engine::GameObject& object = renderer->GetGameObject();
        if (object.Name() == "Desk" || !object.ActiveInHierarchy() || !renderer->mesh)
            continue;
        const engine::Mat4 toWorld = object.GetTransform().LocalToWorldMatrix();
        for (engine::Vec3 vertex : renderer->mesh->Positions()) {
            const engine::Vec3 screen = camera.WorldToScreenPoint(engine::Vec3(toWorld * engine::Vec4(vertex, 1)));
            points.emplace_back(object.Name(), engine::Vec2(screen));
        }
    }
    return points;
}

TEST(ScreenLayoutTest, TheDefaultViewShowsTheRobotAndTheBlocksBesideEveryPanel)
{
    testing_support::TempDir data;
    engine::DataPaths paths {data.Path()};
    const struct {
        const char* screen;
        // Pressed in turn before the view is checked.
        std::vector<const char*> buttons;
    } states[] = {
        {"Control", {}},
        {"Control", {"Joystick Control Button", "Coordinate Control Button"}},
        {"Control", {"Panel Collapse Button"}},
        {"BrickLoader", {"Start Button"}},
        {"BrickLoader", {"Start Button", "Panel Collapse Button"}},
        {"TimeAttack", {"Close", "Start Button"}},
    };
    const engine::Vec2 windows[] = {{800, 600}, {1280, 800}, {1920, 1080}};
    for (const auto& state : states)
        for (const engine::Vec2 window : windows) {
            std::string where = std::string(state.screen) + " at " + std::to_string(int(window.x)) + "x"
                + std::to_string(int(window.y));
            for (const char* button : state.buttons)
                where += std::string(", ") + button;
            engine::World world;
            engine::FrameRunner runner(world);
            const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
            // The bricks land.
            engine::PhysicsWorld physics(world);
            BluetoothBackend::Options sim;
            sim.choice = "sim";
            BluetoothBackend bluetooth(world, sim);
            RegisterScreens(world);
            ASSERT_TRUE(world.LoadScreen(state.screen));
            runner.Step(1.0 / 60);
            for (engine::Canvas* canvas : world.FindComponents<engine::Canvas>())
                canvas->SetScreenSize(int(window.x), int(window.y));
            for (engine::Camera* camera : world.FindComponents<engine::Camera>())
                camera->SetScreenSize(int(window.x), int(window.y));
            for (const char* button : state.buttons) {
                runner.Step(1.0 / 60);
                testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
            }
            // The opening glide to the first viewpoint takes half a second; a brick lands in two.
            for (int frame = 0; frame < 150; ++frame)
                runner.Step(1.0 / 60);
            const engine::Camera& camera = *world.Find("Main Camera")->GetComponent<engine::Camera>();
            const std::vector<Panel> panels = TopLevelPanels(world);
            const auto points = SceneOnScreen(world, camera);
            EXPECT_GT(points.size(), 100u) << where;
            int hidden = 0;
            for (const auto& [name, point] : points) {
                const auto under = std::find_if(panels.begin(), panels.end(),
                    [&](const Panel& panel) { return panel.modalLayer == 0 && panel.rect.Contains(point); });
                const bool outside = point.x < 0 || point.y < 0 || point.x > window.x || point.y > window.y;
                if ((under != panels.end() || outside) && hidden++ < 3)
                    ADD_FAILURE() << where << ": " << name << " at " << point.x << ", " << point.y << " is "
                                  << (outside ? "outside the window" : "under " + under->name);
            }
            EXPECT_EQ(hidden, 0) << where << ": points of the scene hidden";
            world.Shutdown();
        }
}

} // namespace
} // namespace kelo

/*
 * Runs scripts against a small canvas and a recording host, and checks how they end, after how
 * many frames, and what reached the widgets or the host. The fixture's Run parses the text, builds
 * a runner and hooks its Advance into the world's input phase, then steps frames until the runner
 * leaves the Running state. The runner stays in place afterwards, so a test must read its state
 * and failure text before the next Run replaces it. Script positions are window pixels with y
 * down, while the pad records screen pixels with y up.
 */
#include "App/Scripting/ScriptRunner.h"
#include "App/Scripting/IScriptHost.h"
#include "App/Scripting/ScriptParser.h"
#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Bluetooth/Bluetooth.h"
#include "Engine/Bluetooth/SimulatedCentral.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/IScrollHandler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Controls/LinearDragController.h"
#include "tests/Support/EngineFixture.h"

#include <memory>
#include <optional>

namespace kelo {
namespace {

using State = ScriptRunner::State;
// Shared by the canvas and the host's flip of y; the two must agree, or pointer positions would
// miss their objects.
constexpr float kHeight = 800;

// Keeps a record of requests in place of carrying them out. Its answers are fixed: a screenshot to
// full.png fails, and F1 and Escape are the keys it knows.
class FakeHost : public IScriptHost {
public:
    // Turns y over and leaves x: window y 600 becomes 800 - 600 = 200.
    engine::Vec2 FromWindow(engine::Vec2 p) const override { return {p.x, kHeight - p.y}; }
    engine::IoResult Screenshot(const std::string& path) override
    {
        shots.push_back(path);
        return path == "full.png" ? engine::IoResult::Failure("disk full") : engine::IoResult::Success();
    }
    bool KnowsKey(const std::string& name) const override { return name == "F1" || name == "Escape"; }
    void PressKey(const std::string& name) override { keys.push_back(name); }
    void RequestClose() override { ++closeRequests; }
    // Goes into the same list as the keys, with a prefix, so a test can check the order of keys
    // and typed text together.
    void TypeText(const std::string& text) override { keys.push_back("typed " + text); }
    std::vector<std::string> shots;
    int closeRequests = 0;
    std::vector<std::string> keys;
};

// Where each drag of the pad began, went and ended, in screen pixels.
class DragRecorder : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IScrollHandler {
public:
    void OnBeginDrag(engine::PointerEventData& data) override { begin = data.position; }
    void OnDrag(engine::PointerEventData& data) override { moves.push_back(data.position); }
    void OnEndDrag(engine::PointerEventData& data) override { end = data.position; }
    void OnScroll(engine::PointerEventData& data) override { scrolls.push_back(data.scrollDelta); }

    // Empty until a first drag, which tells no drag from one at (0, 0). A later drag overwrites
    // them, while moves keeps growing until a test clears it.
    std::optional<engine::Vec2> begin, end;
    std::vector<engine::Vec2> moves;
    std::vector<engine::Vec2> scrolls;
};

// A canvas the size of its reference with a counting button, labels, a drag pad (100..300
// pixels on both axes) and a hidden object.
class ScriptRunnerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::Canvas& canvas = UiFactory::MakeCanvas(world, "Canvas");
        canvas.SetScreenSize(static_cast<int>(Theme::kReferenceResolution.x), static_cast<int>(kHeight));
        engine::GameObject& root = canvas.GetGameObject();
        engine::Text& clicks = UiFactory::Label(root, "Clicks", {{0.5f, 0.5f}, {0, 200}, {100, 30}}, "0", 14);
        // The count lives in the mutable callback and the label shows it as text, which lets a
        // script read it with expect-text.
        UiFactory::MakeButton(root, "Go Button", {{0.5f, 0.5f}, {0, 0}, {200, 60}}, "Go",
            [&clicks, count = 0]() mutable { clicks.SetText(std::to_string(++count)); }, {1, 1, 1, 1});
        engine::GameObject& box = UiFactory::Empty(root, "Box", {{1, 1}, {-100, -100}, {100, 100}});
        // Two lines, so that a searched text can span the break: y, line break, n is found in it.
        UiFactory::Label(box, "Status", {{0.5f, 0.5f}, {0, 0}, {100, 30}}, "ready\nnow", 14);
        // Anchor and pivot are both the bottom-left corner, so the pad's centre is at (200, 200),
        // which is (200, 600) in window pixels.
        pad = &UiFactory::Panel(root, "Pad", {{0, 0}, {100, 100}, {200, 200}, {0, 0}}, {1, 1, 1, 1})
                   .GetGameObject()
                   .AddComponent<DragRecorder>();
        world.CreateObject("Hidden").SetActive(false);
        UiFactory::MakeToggle(root, "Repeat", {{0, 1}, {10, -40}, {100, 30}}, "Repeat").SetIsOn(true);
        UiFactory::MakeDropdown(root, "Speed", {{0, 1}, {10, -80}, {200, 30}}, "Speed", {"Slow", "Very fast"})
            .SetValue(1);
    }

    // Frames stepped until the script stopped running (the last one included).
    int Run(const std::string& script, std::optional<double> frameTime = std::nullopt, double dt = kFrame)
    {
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        const auto parsed = ScriptParser::Parse(script);
        EXPECT_TRUE(parsed) << parsed.error;
        runner = std::make_unique<ScriptRunner>(world, host, parsed.commands, frameTime);
        // Advance runs inside the stepped frame, in the input phase, and not between frames. The
        // lambda goes through the member, so it reaches the runner built just above.
        const auto advance = world.InputPhase().Subscribe([this] { runner->Advance(); });
        for (int frame = 1; frame <= 600; ++frame) {
            Step(1, dt);
            if (runner->GetState() != State::Running)
                return frame;
        }
        return -1;
    }

    FakeHost host;
    DragRecorder* pad = nullptr;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(ScriptRunnerTest, ExpectationsPassOrFailWithTheLineAndReason)
{
    // A script that runs out of commands ends in Quit, just as with quit itself. A name after a
    // slash must be a direct child: Status is under Box, so Box/Status is found and Canvas/Status
    // is not. A missing object fails even where false is expected, since absent does not count as
    // inactive.
    struct Case {
        const char* script;
        State state;
        const char* failure;
    } cases[] = {
        {"expect-text Status ready", State::Quit, ""},
        {"expect-text Box/Status y\\nn", State::Quit, ""},
        {"frames 2\nexpect-text Status gone", State::Failed, "line 2: Status shows \"ready\nnow\", not \"gone\""},
        {"expect-text Missing x", State::Failed, "line 1: no active object named Missing"},
        {"expect-text Canvas/Status x", State::Failed, "line 1: no active object named Canvas/Status"},
        {"expect-text \"Go Button\" Go", State::Failed, "line 1: Go Button has no text label"},
        {"expect-active Hidden false\nexpect-active Pad true", State::Quit, ""},
        {"expect-active Hidden true", State::Failed, "line 1: Hidden is inactive"},
        {"expect-active Pad false", State::Failed, "line 1: Pad is active"},
        {"expect-active Nobody false", State::Failed, "line 1: no object named Nobody"},
        {"tap Hidden", State::Failed, "line 1: no active object named Hidden"},
        {"drag-to Pad Hidden 1", State::Failed, "line 1: no active object named Hidden"},
        {"drag-to Hidden Pad 1", State::Failed, "line 1: no active object named Hidden"},
        {"drag-to Pad EventSystem 1", State::Failed, "line 1: EventSystem is not on a canvas"},
        {"tap EventSystem", State::Failed, "line 1: EventSystem is not on a canvas"},
        {"release", State::Failed, "line 1: release without a press"},
        {"press 1 1\npress 2 2", State::Failed, "line 2: press while the button is already held"},
        {"screenshot a.png\nscreenshot full.png", State::Failed, "line 2: screenshot not saved: disk full"},
        {"quit\nexpect-text Missing x", State::Quit, ""},
        {"expect-value Repeat on\nexpect-value Speed Very fast", State::Quit, ""},
        {"expect-value Repeat off", State::Failed, "line 1: Repeat is \"on\", not \"off\""},
        {"expect-value Speed Slow", State::Failed, "line 1: Speed is \"Very fast\", not \"Slow\""},
        {"expect-value Status ready", State::Failed, "line 1: Status is neither a toggle nor a dropdown"},
        {"expect-value Hidden on", State::Failed, "line 1: no active object named Hidden"},
    };
    for (const Case& c : cases) {
        Run(c.script);
        EXPECT_EQ(runner->GetState(), c.state) << c.script;
        EXPECT_EQ(runner->Failure(), c.failure) << c.script;
    }
}

TEST_F(ScriptRunnerTest, ATapIsReleasedBeforeTheNextCommand)
{
    // Each expectation directly follows its tap, so the click must be complete by then. The
    // screenshot comes last to show that the script got through.
    Run("tap \"Go Button\"\nexpect-text Clicks 1\ntap \"Go Button\"\nexpect-text Clicks 2\nscreenshot a.png");
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    EXPECT_EQ(host.shots, std::vector<std::string> {"a.png"});
}

// The keys held at each click its object receives.
class ClickModifiers : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override { heard.push_back(data.modifiers); }
    std::vector<engine::KeyModifiers> heard;
};

TEST_F(ScriptRunnerTest, ATapWithShiftOrCtrlHoldsTheKeyOverTheClickOnly)
{
    auto& clicks = world.Find("Go Button")->AddComponent<ClickModifiers>();
    // The plain tap in the middle shows that Shift is let go after its own click.
    Run("tap \"Go Button\" Shift\ntap \"Go Button\"\ntap \"Go Button\" ctrl\nframes 1");
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    EXPECT_EQ(clicks.heard, (std::vector<engine::KeyModifiers> {{false, true}, {false, false}, {true, false}}));
    const engine::EventSystem& events = *engine::EventSystem::Current(world);
    EXPECT_FALSE(events.KeyHeld(engine::Key::Control));
    EXPECT_FALSE(events.KeyHeld(engine::Key::Shift));
    EXPECT_EQ(world.Find("Clicks")->GetComponent<engine::Text>()->GetText(), "3") << "each is still a click";
}

TEST_F(ScriptRunnerTest, WaitsCountFixedFramesOrGameTime)
{
    // The frame that starts a wait does not count towards it, so frames 3 starts in frame 1 and
    // ends in frame 4. With a frame time of 0.1, 0.5 seconds are 5 frames, hence 6; in game time
    // at 0.125 they are 4, hence 5. Zero frames cost nothing. A tap spends one frame on the press
    // and one on the release, and the script ends in the third.
    struct Case {
        const char* script;
        std::optional<double> frameTime;
        double dt;
        int lastFrame;
    } cases[] = {
        {"frames 0\nframes 0", std::nullopt, kFrame, 1},
        {"frames 3", std::nullopt, kFrame, 4},
        {"wait 0.5", 0.1, 0.1, 6},
        {"wait 0.5", std::nullopt, 0.125, 5},
        // Game time, not frames: a frame of a quarter second covers the whole wait.
        {"wait 0.25\nwait 0.25", std::nullopt, 0.25, 3},
        {"press 200 600\nmove 220 600\nrelease", std::nullopt, kFrame, 4},
        {"tap Pad", std::nullopt, kFrame, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.script, c.frameTime, c.dt), c.lastFrame) << c.script;
}

TEST_F(ScriptRunnerTest, PressMoveReleaseUseWindowPixelsFromTheTopLeft)
{
    Run("press 200 600\nmove 230 580\nmove 260 560\nrelease");
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    ASSERT_TRUE(pad->end);
    EXPECT_EQ(*pad->end, engine::Vec2(260, 240));
}

TEST_F(ScriptRunnerTest, KeysGoToTheHostAndAnUnknownOneFailsBeforeTheStart)
{
    // One frame for each key or text, and the expectation ends the script in the fourth. The first
    // space after type separates; the second belongs to the text.
    EXPECT_EQ(Run("key F1\ntype  Pick blue\\n\nkey Escape\nexpect-text Status ready"), 4);
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    EXPECT_EQ(host.keys, (std::vector<std::string> {"F1", "typed  Pick blue\n", "Escape"}));

    EXPECT_EQ(host.closeRequests, 0);
    EXPECT_EQ(Run("close-window\nexpect-text Status ready"), 2) << "the script goes on while the screen asks";
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    EXPECT_EQ(host.closeRequests, 1);

    host.keys.clear();
    EXPECT_EQ(Run("key F1\nframes 5\nkey Hyper"), 1);
    EXPECT_EQ(runner->Failure(), "line 3: unknown key Hyper");
    EXPECT_TRUE(host.keys.empty());
}

TEST_F(ScriptRunnerTest, TheWheelTurnsWhereThePointerIs)
{
    // Over the pad (100..300 from the bottom-left), then beside it.
    Run("move 200 600\nwheel 2\nmove 50 50\nwheel -1\npress 150 650\nwheel -0.5\nrelease");
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    // The turn of -1 is absent because the pointer was at (50, 750) on the screen, off the pad.
    // The last one shows that the wheel also works with the button held.
    EXPECT_EQ(pad->scrolls, (std::vector<engine::Vec2> {{0, 2}, {0, -0.5f}}));
}

TEST_F(ScriptRunnerTest, ADragGlidesFromTheObjectsCentreOverItsTime)
{
    // 0.5 seconds at 0.125 a frame make four steps of 25 pixels in x. From (200, 200) the drag
    // ends at x 300 and, as -50 points up in the window, at y 250.
    Run("drag Pad 100 -50 0.5", std::nullopt, 0.125);
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    ASSERT_TRUE(pad->begin && pad->end);
    EXPECT_EQ(*pad->end, engine::Vec2(300, 250));
    // A quarter of the way each frame, never back.
    ASSERT_GE(pad->moves.size(), 3u);
    for (std::size_t i = 1; i < pad->moves.size(); ++i)
        EXPECT_GT(pad->moves[i].x, pad->moves[i - 1].x);
    EXPECT_EQ(pad->moves.back(), engine::Vec2(300, 250));
}

TEST_F(ScriptRunnerTest, ADragToGlidesFromOneCentreToTheOtherPlusTheOffset)
{
    // The button lies at the middle of the screen, at height 400. An offset of -20 goes up in the
    // window, so the second case ends at 420.
    struct Case {
        const char* script;
        engine::Vec2 end;
    } cases[] = {
        {"drag-to Pad \"Go Button\" 0.5", {Theme::kReferenceResolution.x / 2, 400}},
        // Window pixels, y down.
        {"drag-to Pad \"Go Button\" 0.5 30 -20", {Theme::kReferenceResolution.x / 2 + 30, 420}},
    };
    for (const Case& c : cases) {
        // The pad is shared by the cases. The next drag starts again at x 200, so old moves left
        // in the list would break the check for rising x.
        pad->moves.clear();
        Run(c.script, std::nullopt, 0.125);
        EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
        ASSERT_TRUE(pad->begin && pad->end) << c.script;
        EXPECT_EQ(*pad->end, c.end) << c.script;
        // Spread over the frames of its time, never back.
        ASSERT_GE(pad->moves.size(), 3u) << c.script;
        for (std::size_t i = 1; i < pad->moves.size(); ++i)
            EXPECT_GT(pad->moves[i].x, pad->moves[i - 1].x) << c.script;
        EXPECT_EQ(pad->moves.back(), c.end) << c.script;
    }
}

TEST_F(ScriptRunnerTest, AWidgetThatAddsUpEachFramesMovementGetsTheWholeDrag)
{
    auto& handle = pad->GetGameObject().AddComponent<LinearDragController>();
    handle.reportEveryMove = true;
    float moved = 0;
    handle.SetDragging([&](float offset) { moved += offset; });
    Run("drag Pad 100 0 0.5", std::nullopt, 0.125);
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    // Four steps of 25 add up to 100. If the first step were lost in starting the drag, the sum
    // would be 75.
    EXPECT_FLOAT_EQ(moved, 100);
}

TEST_F(ScriptRunnerTest, DropLinkEndsEveryConnectionOfTheSimulatedRobots)
{
    EXPECT_EQ(Run("drop-link"), 1);
    EXPECT_EQ(runner->Failure(), "line 1: drop-link needs the simulated robots (--ble sim)");

    // The simulation's clock is the world's own time, so connections progress with stepped frames
    // and not with real time.
    engine::SimulatedCentral central([this] { return world.GetTime().UnscaledTime(); }, {.robots = 2});
    const auto installed = engine::Bluetooth::Install(world, central);
    Run("drop-link");
    EXPECT_EQ(runner->Failure(), "line 1: drop-link: no robot is connected");

    std::vector<std::string> dropped;
    for (std::size_t robot = 0; robot < 2; ++robot)
        central.Connect(central.Robot(robot).Address(),
            {{}, {}, [&dropped](const std::string& address) { dropped.push_back(address); }});
    // Gives the connections time to be made; a drop-link before that would fail as it did above.
    Step(30);
    ASSERT_TRUE(central.IsConnected(central.Robot(0).Address()));
    // Reported at the next pump, before the command after it runs.
    Run("drop-link\nframes 1");
    EXPECT_EQ(runner->GetState(), State::Quit) << runner->Failure();
    EXPECT_EQ(dropped, (std::vector<std::string> {central.Robot(0).Address(), central.Robot(1).Address()}));
    EXPECT_FALSE(central.IsConnected(central.Robot(1).Address()));
}

} // namespace
} // namespace kelo

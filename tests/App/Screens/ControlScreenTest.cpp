/*
 * Drives the whole control screen headless through its widgets, keys and game controller, and
 * checks the robot's commanded axes and tip together with what the screen shows. The base fixture
 * loads the screen over a temporary data folder and finds objects by name; the fixtures built on
 * it add physics, key presses or controller input. An input goes in, frames run, and then the
 * robot's values, the visible objects or the label texts are read. The expected jogs follow from
 * the length of the frame passed to Step and from speed level 2, at which the screen opens.
 */
#include "App/Screens/ControlScreen.h"
#include "App/Screens/RegisterScreens.h"
#include "App/Theme.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Scripts/UI/MotionLibraryPanel.h"
#include "Tesk/Scripts/ArticulationJointController.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

// Opens the screen anew for every test. There is no physics world here, so the tests judge what
// the controller was told and not where bodies went.
class ControlScreenTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        RegisterScreens(world);
        // The data folder is already installed at this point, because members are constructed
        // before SetUp runs; the screen therefore loads from the temporary folder.
        ASSERT_TRUE(world.LoadScreen(ControlScreen::kName));
        Step();
    }

    QuarnController& Robot() const { return *world.Find("Robot Controller")->GetComponent<QuarnController>(); }
    void Tap(const std::string& button)
    {
        engine::GameObject* object = world.Find(button);
        ASSERT_NE(object, nullptr) << button;
        testing_support::Click(*object->GetComponent<engine::Button>());
        // A frame runs after the click so that the screen has reacted before the test looks at it.
        Step();
    }
    // An object by name anywhere, shown or not.
    engine::GameObject* Named(const std::string& name) const
    {
        // Walks the tree with a stack taken from the back, so when several objects share a name,
        // later roots and later children are met first.
        std::vector<engine::GameObject*> pending(world.RootObjects().begin(), world.RootObjects().end());
        while (!pending.empty()) {
            engine::GameObject* object = pending.back();
            pending.pop_back();
            if (object->Name() == name)
                return object;
            pending.insert(pending.end(), object->Children().begin(), object->Children().end());
        }
        return nullptr;
    }
    bool Shown(const std::string& name) const
    {
        const engine::GameObject* object = Named(name);
        // A missing object is a failure of its own. Without this, a misspelt name would pass
        // wherever the test expects something not to be shown.
        EXPECT_NE(object, nullptr) << "no object named " << name;
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) const
    {
        return world.Find(name)->GetComponent<engine::Text>()->GetText();
    }

    // The text of a label on a panel that is not shown.
    std::string HiddenTextOf(const std::string& name) const
    {
        const engine::GameObject* object = Named(name);
        // A missing label gives a text that says so, and the comparison in the test then fails
        // with the name in its message.
        return object != nullptr ? object->GetComponent<engine::Text>()->GetText() : "no object " + name;
    }

    // The screen keeps its motion in the data folder.
    testing_support::TempDir data;
    // The paths refer to the folder and the connection installs the paths, so the three are
    // declared in this order and released in reverse.
    engine::DataPaths paths {data.Path()};
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
};

TEST_F(ControlScreenTest, ItOpensAtHomeInAngleTouchModeWithTheControllersStartingValues)
{
    EXPECT_EQ(Robot().Axes(), std::vector<float>(6, 90));
    // A mode button offers the mode that is not active: in angle touch mode the coordinate and
    // joystick buttons are shown, and the angle and touch buttons below are not.
    for (const char* name : {"Control Layer", "Angle Touch Layer", "Coordinate Control Button",
             "Joystick Control Button", "Status Text", "Home Button", "Back", "Speed Dropdown", "Sound Dropdown"})
        EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : {"Coordinate Touch Layer", "Angle Joystick Layer", "Coordinate Joystick Layer",
             "Angle Control Button", "Touch Control Button", "Home Panel"})
        EXPECT_FALSE(Shown(name)) << name;
    // The jog rates expected in the key and controller tests rest on this starting level.
    EXPECT_EQ(world.Find("Speed Dropdown")->Find("Caption")->GetComponent<engine::Text>()->GetText(), "2");
    EXPECT_EQ(world.Find("Sound Dropdown")->Find("Caption")->GetComponent<engine::Text>()->GetText(), "Off");
    // The status numbers the axes from 1, while Axes() counts from 0.
    EXPECT_NE(TextOf("Status Text").find("(1) : 90"), std::string::npos);
    EXPECT_EQ(TextOf("Axis 1 Value"), "90\u02DA");
}

// The shown values follow every kind of change at once, with no frame between: a resting
// screen draws what it last laid out, so a text set only by a later frame would stay stale.
TEST_F(ControlScreenTest, TheShownAnglesTipAndStatusFollowEveryChangeWithoutAFrame)
{
    // Every case starts with the second axis at 100, so each result differs from the start:
    // rotating by 7 gives 107, and calibrating gives 90.
    const struct {
        const char* change;
        std::function<void(QuarnController&)> apply;
        const char* axis2;
        const char* home2;
    } cases[] = {
        {"rotate", [](QuarnController& robot) { robot.RotateAxis(1, 7); }, "107\u02DA", "107"},
        {"set angle", [](QuarnController& robot) { robot.SetAxisPosition(1, 120); }, "120\u02DA", "120"},
        {"pose",
            [](QuarnController& robot) {
                robot.SetPose(std::vector<float> {90, 60, 90, 90, 90, 90});
            },
            "60\u02DA", "60"},
        {"calibrate", [](QuarnController& robot) { robot.Calibration(1); }, "90\u02DA", "90"},
    };
    // With the home panel open the angle layout lies hidden behind it. Its labels have to keep up
    // all the same, which is why they are read with HiddenTextOf.
    Tap("Home Button");
    for (const auto& c : cases) {
        Robot().SetAxisPosition(1, 100);
        // No Step may come between the change and the checks, or a text set by a later frame would
        // pass as well.
        c.apply(Robot());
        EXPECT_EQ(HiddenTextOf("Axis 2 Value"), c.axis2) << c.change;
        EXPECT_EQ(HiddenTextOf("Axis 2 Angle"), c.home2) << c.change;
        EXPECT_NE(TextOf("Status Text").find(std::string("(2) : ") + c.home2), std::string::npos) << c.change;
    }
    const std::string tipZ = HiddenTextOf("Tesk Z Value");
    Robot().MoveEndeffectorZ(10);
    EXPECT_NE(HiddenTextOf("Tesk Z Value"), tipZ);
    // The label rounds to the nearest whole millimetre: 123.6 would read "124 mm".
    EXPECT_EQ(
        HiddenTextOf("Tesk Z Value"), std::to_string(static_cast<int>(std::lround(Robot().TeskPosition().z))) + " mm");
}

// With the physics the app installs.
class ControlScreenPhysicsTest : public ControlScreenTest {
protected:
    // Constructed before SetUp loads the screen, so the robot is built into a world that already
    // has its physics.
    engine::PhysicsWorld physics {world};
};

TEST_F(ControlScreenPhysicsTest, TheRobotStandsStillAtHomeFromTheFirstFrame)
{
    engine::GameObject& object = *world.Find("Robot Controller");
    const QuarnModelController& model = *object.GetComponent<QuarnModelController>();
    const engine::AudioSource& hum = *object.GetComponent<engine::AudioSource>();
    // The first frame, then long enough for a walk from 0 to have shown.
    for (int frames : {0, 30}) {
        // The first pass adds no frames and so looks at the state that SetUp's single frame left.
        Step(frames);
        EXPECT_FALSE(model.InMotion()) << frames;
        EXPECT_FALSE(hum.IsPlaying()) << frames;
        const auto joints = QuarnControlInfo::From(model.ControlInfo())->Pose;
        // The model's pose holds four angles where the commanded one holds six; the other two are
        // read from their joints below.
        ASSERT_EQ(joints.size(), 4u);
        for (float angle : joints)
            EXPECT_NEAR(angle, 90, 0.1f) << frames;
        // The Morv module, which the model does not drive, stands at home too.
        for (const char* name : {"MorvA1", "MorvA2"})
            EXPECT_NEAR(world.Find(name)->GetComponent<ArticulationJointController>()->CurrentPosition(), 90, 0.1f)
                << name << " " << frames;
    }
}

TEST_F(ControlScreenTest, EveryLayoutHasItsNamedWidgets)
{
    // The search runs inside the named layout, so a widget that exists but hangs under another
    // layout does not count. Named reaches the layouts that are hidden.
    const struct {
        const char* layout;
        std::vector<std::string> widgets;
    } layouts[] = {
        {"Angle Touch Layer", {"Axis 1", "Axis 2", "Axis 3", "Axis 4", "Axis 5", "Axis 6"}},
        {"Coordinate Touch Layer", {"Tesk X", "Tesk Y", "Tesk Z", "Tesk Gripper"}},
        {"Angle Joystick Layer",
            {"Axis 1 Stick", "Axis 2 Stick", "Axis 3 Stick", "Axis 4 Stick", "Axis 5 Stick", "Axis 6 Stick"}},
        {"Coordinate Joystick Layer", {"XY Stick", "Z Stick", "Gripper Stick"}},
    };
    for (const auto& layout : layouts)
        for (const std::string& widget : layout.widgets)
            EXPECT_NE(Named(layout.layout)->Find(widget), nullptr) << layout.layout << " " << widget;
    // The two switches are independent: one swaps sliders for sticks, the other swaps axes for the
    // tip. Both together lead to the fourth layout, and each button then offers the way back.
    Tap("Joystick Control Button");
    Tap("Coordinate Control Button");
    EXPECT_TRUE(Shown("Coordinate Joystick Layer"));
    EXPECT_TRUE(Shown("Angle Control Button"));
    EXPECT_TRUE(Shown("Touch Control Button"));
    EXPECT_FALSE(Shown("Angle Touch Layer"));
}

TEST_F(ControlScreenTest, TheHomePanelStepsAxesCalibratesAndResetsOnlyWhenConfirmed)
{
    Tap("Home Button");
    EXPECT_TRUE(Shown("Home Panel"));
    EXPECT_FALSE(Shown("Control Layer"));
    for (int n = 1; n <= 6; ++n)
        for (const char* part : {"Plus", "Minus", "Angle"})
            EXPECT_TRUE(Shown("Axis " + std::to_string(n) + " " + std::string(part))) << n << " " << part;
    // One degree a tap: two up take axis 2 from 90 to 92, one down takes axis 5 from 90 to 89. The
    // names count from 1, the indices below from 0.
    Tap("Axis 2 Plus");
    Tap("Axis 2 Plus");
    Tap("Axis 5 Minus");
    EXPECT_FLOAT_EQ(Robot().Axes()[1], 92);
    EXPECT_FLOAT_EQ(Robot().Axes()[4], 89);
    EXPECT_EQ(TextOf("Axis 2 Angle"), "92");
    Tap("Calibrate 2");
    EXPECT_FLOAT_EQ(Robot().Axes()[1], 90);

    Tap("Factory Reset Button");
    EXPECT_TRUE(Shown("Confirm Dialog"));
    Tap("Cancel Button");
    EXPECT_FALSE(Shown("Confirm Dialog"));
    // Opened a second time because either answer has to close the dialog.
    Tap("Factory Reset Button");
    Tap("Confirm Button");
    EXPECT_FALSE(Shown("Confirm Dialog"));

    Tap("Home Close Button");
    EXPECT_FALSE(Shown("Home Panel"));
    EXPECT_TRUE(Shown("Control Layer"));
}

// While a motion plays, the controls that would move the robot against the player, or swap the
// motion, do nothing and look it; they work again once it stops.
TEST_F(ControlScreenTest, WhilePlayingTheControlsThatFightThePlayerRest)
{
    const auto speedListOpens = [&] {
        auto& speed = *world.Find("Speed Dropdown")->GetComponent<engine::Dropdown>();
        engine::PointerEventData click;
        // The click goes straight to the dropdown, so only the control's own state decides whether
        // the list opens. Hiding it again keeps an open list from reaching into the next check.
        speed.OnPointerClick(click);
        const bool opened = speed.IsExpanded();
        speed.Hide();
        return opened;
    };
    const auto homeFaceAlpha = [&] { return Named("Home Button")->GetComponent<engine::Image>()->color.w; };
    // Taken before anything plays, as the measure for both the dimmed and the restored look.
    const float usableAlpha = homeFaceAlpha();
    // Gives the player a scene to play.
    Tap("Add Scene Button");
    Tap("Home Button");
    ASSERT_TRUE(Shown("Home Panel"));

    Tap("Play Button");
    EXPECT_FALSE(Shown("Home Panel")) << "closed as the motion starts";
    EXPECT_LT(homeFaceAlpha(), usableAlpha);
    // Both taps are sent while the motion plays, and neither panel may open.
    Tap("Home Button");
    Tap("Motions Button");
    EXPECT_FALSE(Shown("Home Panel"));
    EXPECT_FALSE(Shown("Motions Panel"));
    EXPECT_FALSE(speedListOpens());
    EXPECT_TRUE(Shown("Back"));
    EXPECT_TRUE(Shown("View Button"));

    // Once playback stops, the look, the dropdown and both panels have to come back without any
    // further action.
    Tap("Pause Button");
    EXPECT_FLOAT_EQ(homeFaceAlpha(), usableAlpha);
    EXPECT_TRUE(speedListOpens());
    Tap("Home Button");
    EXPECT_TRUE(Shown("Home Panel"));
    Tap("Home Close Button");
    Tap("Motions Button");
    EXPECT_TRUE(Shown("Motions Panel"));
    Tap("Motions Close Button");

    // A control that was off before a play is off after it.
    auto& sound = *world.Find("Sound Dropdown")->GetComponent<engine::Dropdown>();
    // Switching every control on when the motion stops would wrongly enable this one, so the
    // screen has to give back the state from before the play.
    sound.interactable = false;
    Tap("Play Button");
    Tap("Pause Button");
    EXPECT_FALSE(sound.interactable);
}

} // namespace
} // namespace kelo

namespace kelo {
namespace {

// Sends keys and mouse movements through the event system's queue, so they take the same way
// through the screen as a user's input.
class ControlKeysTest : public ControlScreenTest {
protected:
    engine::InputQueue& Input() const { return engine::EventSystem::Current(world)->Input(); }
    // A key held for one frame of 0.1 s.
    void Hold(engine::Key key)
    {
        // The release is queued only after the timed frame, so exactly 0.1 s counts as held. The
        // frame of zero length then handles the release without adding any movement.
        Input().KeyDown(key);
        Step(1, 0.1);
        Input().KeyUp(key);
        Step(1, 0);
    }
    void Press(engine::Key key)
    {
        // Down and up arrive in the same frame of no length, which is enough for a key that
        // selects or toggles but moves nothing.
        Input().KeyDown(key);
        Input().KeyUp(key);
        Step(1, 0);
    }
};

TEST_F(ControlKeysTest, KeysJogTheSelectedAxisOrTheTipAtTheirRates)
{
    using engine::Key;
    // The keys in select are pressed first, then held is kept down for 0.1 s; axis is the index
    // expected to move and change the degrees, 18.6 x 0.1 = 1.86.
    struct Case {
        std::vector<Key> select;
        Key held;
        int axis;
        float change;
    };
    // Speed level 2: 4 x 4.65 = 18.6 degrees a second.
    const Case cases[] = {
        {{}, Key::Right, 0, 1.86f},
        {{}, Key::Down, 0, -1.86f},
        {{Key::Digit3}, Key::Up, 2, 1.86f},
        {{Key::Digit6}, Key::Left, 5, -1.86f},
        {{Key::Digit2}, Key::RightBracket, 3, 1.86f},
        {{}, Key::LeftBracket, 3, -1.86f},
    };
    const auto caption = [&](int axis) {
        return Named("Axis " + std::to_string(axis + 1) + " Caption")->GetComponent<engine::Text>()->color;
    };
    EXPECT_EQ(caption(0), Theme::kAccent) << "axis 1 is picked at start";
    // The picked axis carries over from case to case, so their order counts: the first two rely on
    // axis 1 from the start. The brackets turn the gripper, index 3, whichever axis is picked.
    for (const Case& c : cases) {
        for (Key key : c.select)
            Press(key);
        if (!c.select.empty()) {
            // The digit keys have consecutive values, so Digit3 less Digit1 gives index 2.
            const int picked = static_cast<int>(c.select.back()) - static_cast<int>(Key::Digit1);
            EXPECT_EQ(caption(picked), Theme::kAccent) << "the picked axis is marked";
            // Holds because no case picks axis 1 by its key, so its mark must have moved away.
            EXPECT_EQ(caption(0), Theme::kText);
        }
        const std::vector<float> before = Robot().Axes();
        Hold(c.held);
        // Six axes are compared, so a key that also turned a second one would show.
        for (int axis = 0; axis < 6; ++axis)
            EXPECT_NEAR(Robot().Axes()[axis] - before[axis], axis == c.axis ? c.change : 0, 1e-3f)
                << "key " << static_cast<int>(c.held) << " axis " << axis;
    }

    Tap("Coordinate Control Button");
    // In the coordinate layout the same keys move the tip instead: 6 mm in a frame of 0.1 s, which
    // is 60 mm a second. Down lowers y, and PageUp raises z.
    const struct {
        Key key;
        engine::Vec3 move;
    } tipCases[] = {{Key::Right, {6, 0, 0}}, {Key::Down, {0, -6, 0}}, {Key::PageUp, {0, 0, 6}}};
    for (const auto& c : tipCases) {
        const engine::Vec3 before = Robot().TeskPosition();
        Hold(c.key);
        const engine::Vec3 moved = Robot().TeskPosition() - before;
        EXPECT_NEAR(moved.x, c.move.x, 1e-2f);
        EXPECT_NEAR(moved.y, c.move.y, 1e-2f);
        EXPECT_NEAR(moved.z, c.move.z, 1e-2f);
    }
}

TEST_F(ControlKeysTest, TheGripperClosesToTheLeftOnEveryLayoutAndEverySaysSo)
{
    const auto gripper = [&] { return Robot().Axes()[3]; };
    const auto caption = [&](const std::string& name) { return Named(name)->GetComponent<engine::Text>()->GetText(); };
    const std::string says = "Gripper: left closes";
    // A drag of 20 pixels: 0.2 degrees a pixel, on the angle and the tip layout alike.
    const struct {
        std::vector<const char*> switches;
        const char* slider;
    } sliders[] = {{{}, "Axis 4"}, {{"Coordinate Control Button"}, "Tesk Gripper"}};
    for (const auto& layout : sliders) {
        for (const char* button : layout.switches)
            Tap(button);
        // The press lands on the slider's middle and the result is measured as a change, so it is
        // the movement of the pointer that counts, not where it was pressed.
        const engine::Vec2 middle = engine::RectTransform::Of(*world.Find(layout.slider)).ScreenRect().Center();
        const struct {
            const char* name;
            float pixels;
            float change;
        } drags[] = {{"left closes", -20, 4}, {"right opens", 20, -4}};
        // The second drag undoes the first: 20 pixels left at 0.2 add 4 degrees, 90 to 94, and 20
        // right take them off again.
        for (const auto& c : drags) {
            const float before = gripper();
            Input().MouseDown(middle);
            // Press, movement and release each get a frame, so the slider sees a drag and not a
            // single jump.
            Step(1, 0.02);
            Input().MouseMove(middle + engine::Vec2 {c.pixels, 0});
            Step(2, 0.02); // the layout reads the slider's movement a frame later
            Input().MouseUp(middle + engine::Vec2 {c.pixels, 0});
            Step(2, 0.02);
            EXPECT_NEAR(gripper() - before, c.change, 0.01f) << layout.slider << " " << c.name;
        }
        EXPECT_NE(caption(std::string(layout.slider) + " Caption").find(says), std::string::npos) << layout.slider;
    }

    // Pushed fully left for a frame of 0.02 s: the tip stick closes a degree a frame, the angle
    // stick 4 x 4.65 degrees a second at speed level 2.
    const struct {
        std::vector<const char*> switches;
        const char* stick;
        // For the angle stick the product is 18.6 x 0.02 = 0.372 degrees.
        float change;
    } sticks[] = {{{"Joystick Control Button"}, "Gripper Stick", 1},
        {{"Angle Control Button"}, "Axis 4 Stick", 4 * 4.65f * 0.02f}};
    // Goes on from where the sliders ended, in the coordinate touch layout: one tap brings up its
    // sticks, and one more turns them into the angle sticks. Swapping the entries would break
    // this.
    for (const auto& layout : sticks) {
        for (const char* button : layout.switches)
            Tap(button);
        auto& stick = *world.Find(layout.stick)->GetComponent<engine::Joystick>();
        const float before = gripper();
        stick.SetExternalInput({-1, 0});
        Step(1, 0.02);
        // Letting go before the second frame keeps that frame from adding to the change.
        stick.SetExternalInput({0, 0});
        Step(1, 0.02);
        EXPECT_NEAR(gripper() - before, layout.change, 0.01f) << layout.stick << " pushed left closes";
        EXPECT_NE(caption(std::string(layout.stick) + " Caption").find(says), std::string::npos) << layout.stick;
    }

    // The angle sliders' title speaks of the gripper's own direction.
    const std::string title = Named("Angle Touch Layer")->Find("Layout Title")->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(title.find("left closes the gripper"), std::string::npos) << title;
}

TEST_F(ControlKeysTest, ThePanelFoldsToItsBarAndOpensAgainAndTheViewTakesTheRoomItLeaves)
{
    const engine::Camera& camera = *world.Find("Main Camera")->GetComponent<engine::Camera>();
    // The height the camera's size spans: taller, the scene is shown larger.
    const auto framedHeight = [&] { return camera.framing.height; };
    const auto caption
        = [&] { return Named("Panel Collapse Button")->Find("Label")->GetComponent<engine::Text>()->GetText(); };
    // A frame of no length lets the camera take up the layout before its framing becomes the
    // measure for the rest of the test.
    Step(1, 0);
    const float open = framedHeight();
    EXPECT_LT(open, 0.8f) << "the panels take part of the window";
    EXPECT_NE(caption().find("Hide the controls"), std::string::npos) << caption();

    // Both ways are toggles, so the same call folds the panel and later opens it again.
    const struct {
        const char* how;
        std::function<void()> fold;
    } ways[] = {{"the bar", [&] { Tap("Panel Collapse Button"); }}, {"Tab", [&] { Press(engine::Key::Tab); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        way.fold();
        Step(1, 0);
        EXPECT_FALSE(Shown("Angle Touch Layer"));
        EXPECT_FALSE(Shown("Coordinate Control Button"));
        EXPECT_TRUE(Shown("Panel Collapse Button"));
        EXPECT_NE(caption().find("Show the controls"), std::string::npos) << caption();
        // A margin of 5 per cent, so that a mere rounding difference in the framing does not pass
        // as a larger view.
        EXPECT_GT(framedHeight(), open * 1.05f) << "the view is framed in the room the panel left";
        // Folded, the keys still turn the axes.
        const float before = Robot().Axes()[0];
        Hold(engine::Key::Right);
        EXPECT_NEAR(Robot().Axes()[0] - before, 1.86f, 1e-3f);

        way.fold();
        Step(1, 0);
        EXPECT_TRUE(Shown("Angle Touch Layer"));
        EXPECT_NE(caption().find("Hide the controls"), std::string::npos) << caption();
        // Opening has to restore the framing exactly; a drift would grow with every fold.
        EXPECT_FLOAT_EQ(framedHeight(), open);
    }

    // The home panel takes the folded column's place: the column opens for it, and Tab does
    // nothing behind it.
    Tap("Panel Collapse Button");
    // The panel is opened while the column is folded, and the caption already has to speak of
    // hiding again.
    Tap("Home Button");
    EXPECT_TRUE(Shown("Home Panel"));
    EXPECT_NE(caption().find("Hide the controls"), std::string::npos) << caption();
    // Tab would fold the column if it still worked here, and the caption would change back.
    Press(engine::Key::Tab);
    Step(1, 0);
    EXPECT_TRUE(Shown("Home Panel"));
    EXPECT_NE(caption().find("Hide the controls"), std::string::npos) << caption();
}

TEST_F(ControlKeysTest, EscapeClosesTheTopmostAndNothingJogsBehindAPanel)
{
    using engine::Key;
    Tap("Home Button");
    const std::vector<float> before = Robot().Axes();
    // Tried twice, behind the panel and then behind the dialog on top of it. The axes must match
    // exactly, so even a small jog would fail.
    Hold(Key::Right);
    Tap("Factory Reset Button");
    Hold(Key::Right);
    EXPECT_EQ(Robot().Axes(), before);
    // Each Escape takes away one layer: first the dialog, with the panel left standing, then the
    // panel itself.
    Press(Key::Escape);
    EXPECT_FALSE(Shown("Confirm Dialog"));
    EXPECT_TRUE(Shown("Home Panel"));
    Press(Key::Escape);
    EXPECT_FALSE(Shown("Home Panel"));
    EXPECT_TRUE(Shown("Control Layer"));
    // With the last panel gone the same key jogs again, which shows that the axis had only been
    // held back.
    Hold(Key::Right);
    EXPECT_NEAR(Robot().Axes()[0], before[0] + 1.86f, 1e-3f);
}

// The motions panel on the screen: opening a motion rebuilds the strip with a fresh history, and
// the strip's keys rest while the panel is open.
TEST_F(ControlKeysTest, TheMotionsPanelSwitchesTheStripsMotionAndHoldsItsKeysWhileOpen)
{
    using engine::Key;
    const auto cards = [&] {
        int count = 0;
        // Only active children named as cards count; each adds 1, as the condition is a truth
        // value.
        for (const engine::GameObject* card : Named("Timeline Content")->Children())
            count += card->ActiveSelf() && card->Name() == "Scene Card";
        return count;
    };
    const EventTimelineController& editor = *Named("Timeline")->GetComponent<EventTimelineController>();
    const auto selectCard = [&] {
        // Setting the card's toggle on selects it, and Delete acts on the selected card.
        Named("Scene Card")->GetComponent<engine::Toggle>()->SetIsOn(true);
        Step();
    };
    Tap("Add Scene Button");
    selectCard();
    ASSERT_EQ(cards(), 1);

    Tap("Motions Button");
    // The card is still selected here, so only the open panel can keep it from being deleted.
    Press(Key::Delete);
    EXPECT_EQ(cards(), 1) << "Delete acts on the card only with the panel closed";
    Tap("New Motion Button");
    EXPECT_EQ(cards(), 0);
    // The history starts afresh with the new motion; an undo reaching back would bring edits of
    // the earlier motion into this one.
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(TextOf("Motion Name Text"), "Oh! My motion! 2");
    Press(Key::Escape);
    EXPECT_FALSE(Shown("Motions Panel"));

    Tap("Motions Button");
    // Goes back to the first motion, picked by its id and not by its shown name.
    Named("Motions Canvas")->GetComponent<MotionLibraryPanel>()->Select("my_motion");
    Tap("Open Motion Button");
    // The card added before the switch is there again, so the motion was kept when the other one
    // took its place.
    EXPECT_EQ(cards(), 1);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(TextOf("Motion Name Text"), "Oh! My motion!");
    Press(Key::Escape);
    // The strip was rebuilt with new cards, so the earlier selection is gone and has to be made
    // again.
    selectCard();
    Press(Key::Delete);
    EXPECT_EQ(cards(), 0);
}

} // namespace
} // namespace kelo

namespace kelo {
namespace {

// Feeds whole controller states into the input queue and measures what one timed frame does to the
// robot.
class ControlGamepadTest : public ControlScreenTest {
protected:
    // The controller held so for one frame of 0.1 s, then let go.
    void HoldPad(const engine::GamepadState& held)
    {
        engine::InputQueue& input = engine::EventSystem::Current(world)->Input();
        input.Gamepad(held);
        Step(1, 0.1);
        engine::GamepadState idle;
        // The idle state stays connected, so the sticks are read as let go and not as a controller
        // pulled out.
        idle.connected = true;
        input.Gamepad(idle);
        Step(1, 0);
    }
};

TEST_F(ControlGamepadTest, TheControllerMovesTheJoysticksOfTheLayoutShown)
{
    using State = engine::GamepadState;
    // Starts from a connected controller at rest and applies the one change given, so a case names
    // only the stick or button it is about.
    const auto pad = [](auto set) {
        State state;
        state.connected = true;
        set(state);
        return state;
    };
    Tap("Joystick Control Button");
    // Speed level 2: 18.6 degrees a second at full deflection; axes 3 and 4 turn the other way.
    const struct {
        // Each case lists the change for six axes, so a control that also moved a second axis
        // fails. Half a deflection gives half the rate: -0.5 x 1.86 = -0.93.
        const char* name;
        State state;
        std::vector<float> change;
    } angleCases[] = {
        {"left x", pad([](State& s) { s.leftStick.x = 1; }), {1.86f, 0, 0, 0, 0, 0}},
        {"left y", pad([](State& s) { s.leftStick.y = -0.5f; }), {0, -0.93f, 0, 0, 0, 0}},
        {"right y", pad([](State& s) { s.rightStick.y = 1; }), {0, 0, -1.86f, 0, 0, 0}},
        {"right x", pad([](State& s) { s.rightStick.x = 1; }), {0, 0, 0, 0, 1.86f, 0}},
        {"right trigger closes", pad([](State& s) { s.rightTrigger = 1; }), {0, 0, 0, 1.86f, 0, 0}},
        {"left trigger opens", pad([](State& s) { s.leftTrigger = 1; }), {0, 0, 0, -1.86f, 0, 0}},
        {"shoulders", pad([](State& s) { s.leftShoulder = true; }), {0, 0, 0, 0, 0, -1.86f}},
    };
    for (const auto& c : angleCases) {
        const std::vector<float> before = Robot().Axes();
        HoldPad(c.state);
        for (int axis = 0; axis < 6; ++axis)
            EXPECT_NEAR(Robot().Axes()[axis] - before[axis], c.change[axis], 1e-3f) << c.name << " axis " << axis;
    }

    Tap("Coordinate Control Button");
    const engine::Vec3 tip = Robot().TeskPosition();
    // These sticks move by the frame and not by the second: this frame of 0.1 s gives 1, just as
    // the 0.02 s frame of the gripper stick does in the key test.
    HoldPad(pad([](State& s) { s.rightStick.y = 1; }));
    EXPECT_NEAR(Robot().TeskPosition().z - tip.z, 1, 1e-2f) << "a millimetre a frame up";
    const float gripper = Robot().Axes()[3];
    HoldPad(pad([](State& s) { s.rightTrigger = 1; }));
    EXPECT_NEAR(Robot().Axes()[3] - gripper, 1, 1e-4f) << "a degree a frame closed";

    // Behind the home panel nothing moves.
    Tap("Home Button");
    // Read after the panel has opened and compared exactly, so the slightest movement behind it
    // fails.
    const std::vector<float> before = Robot().Axes();
    HoldPad(pad([](State& s) { s.leftStick.x = 1; }));
    EXPECT_EQ(Robot().Axes(), before);
}

TEST_F(ControlGamepadTest, FoldedAwayTheLayoutShownBeforeIsDrivenAsIfItWereShown)
{
    using State = engine::GamepadState;
    const auto pad = [](auto set) {
        State state;
        state.connected = true;
        set(state);
        return state;
    };
    const auto axes = [&] { return Robot().Axes(); };
    const auto tipAndGripper = [&] {
        const engine::Vec3 tip = Robot().TeskPosition();
        // The tip's three coordinates and the gripper's angle share one vector, so both kinds of
        // layout can be compared value by value. A tip movement spreads over several axes and is
        // easier to judge here.
        return std::vector<float> {tip.x, tip.y, tip.z, Robot().Axes()[3]};
    };
    const struct {
        const char* controlButton;
        const char* uiButton;
        State state;
        std::function<std::vector<float>()> read;
        // Tells whether the input should do anything. Without it, a case in which neither the
        // shown nor the folded layout reacted would pass as equal.
        bool moves;
    } cases[] = {
        {"Angle Control Button", "Joystick Control Button", pad([](State& s) { s.leftStick.x = 1; }), axes, true},
        {"Angle Control Button", "Joystick Control Button", pad([](State& s) { s.rightTrigger = 1; }), axes, true},
        {"Coordinate Control Button", "Joystick Control Button", pad([](State& s) { s.rightStick.y = 1; }),
            tipAndGripper, true},
        {"Coordinate Control Button", "Joystick Control Button", pad([](State& s) { s.leftTrigger = 1; }),
            tipAndGripper, true},
        // A touch layout has no sticks for the controller, shown or folded.
        {"Angle Control Button", "Touch Control Button", pad([](State& s) { s.leftStick.x = 1; }), axes, false},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.controlButton) + " + " + c.uiButton;
        // A mode's button is shown only while the other mode is active, so tapping just the
        // visible ones reaches the wanted layout whatever the previous case left.
        for (const char* button : {c.controlButton, c.uiButton})
            if (Shown(button))
                Tap(button);
        // Takes the values before and after one held frame and returns the differences, so the
        // second measurement need not start from the same pose as the first.
        const auto change = [&] {
            const std::vector<float> before = c.read();
            HoldPad(c.state);
            std::vector<float> after = c.read();
            for (std::size_t i = 0; i < after.size(); ++i)
                after[i] -= before[i];
            return after;
        };
        // Measured with the layout shown first, then folded. The panel is opened again afterwards
        // because the next case needs its mode buttons.
        const std::vector<float> shown = change();
        Tap("Panel Collapse Button");
        ASSERT_FALSE(Shown("Control Layer")) << name;
        const std::vector<float> folded = change();
        Tap("Panel Collapse Button");
        ASSERT_TRUE(Shown("Control Layer")) << name;

        bool moved = false;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(folded[i], shown[i], 1e-3f) << name << " value " << i;
            // The limit of 0.1 lies well above rounding noise and below the movements expected
            // here, which are at least about 1.
            moved = moved || std::abs(shown[i]) > 0.1f;
        }
        EXPECT_EQ(moved, c.moves) << name;
    }
}

} // namespace
} // namespace kelo

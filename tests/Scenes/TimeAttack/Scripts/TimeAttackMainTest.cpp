/*
 * Runs the time attack game together with its scene controller and checks the time limit,
 * countdown, screens, bomb and explosion. SetUp wires the camera components, four screen roots and
 * text labels into the two scripts and takes one step before a test acts. Tests then call the
 * game's operations and read back what a player would see: label text, the number of live objects
 * of a given name, and a short string saying which screens and effects are on. Game time moves
 * through Step, so a countdown value follows from the number and length of the frames.
 */
#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"

#include "Engine/Core/Animator.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/UI/Text.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackSceneController.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "tests/Support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using engine::GameObject;
using engine::Vec3;

class TimeAttackMainTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        GameObject& camera = world.CreateObject("Main Camera");
        animator = &camera.AddComponent<engine::Animator>();
        // The animator and the orbit controller must not both be enabled; Screens checks this on
        // each call.
        animator->SetEnabled(false);
        volume = &camera.AddComponent<engine::PostProcessVolume>();
        layer = &camera.AddComponent<engine::PostProcessLayer>();
        orbit = &camera.AddComponent<SphericalCameraController>();
        screens = &world.CreateObject("Scenes").AddComponent<TimeAttackSceneController>();
        screens->cameraAnimator = *animator;
        screens->postProcessVolume = *volume;
        screens->postProcessLayer = *layer;
        screens->cameraController = *orbit;
        screens->userInterfaces = world.CreateObject("User Interfaces");
        screens->introScene = world.CreateObject("Intro Scene");
        screens->timeOverScene = world.CreateObject("Time Over Scene");
        screens->yourRecordScene = world.CreateObject("Your Record Scene");

        game = &world.CreateObject("Game").AddComponent<TimeAttackMain>();
        game->sceneController = *screens;
        // The explosion test looks for this same position, so change both together.
        game->bombFactory = {"Bomb", [](GameObject& root) { root.GetTransform().SetPosition({0.1f, 0.02f, 0.05f}); }};
        game->explosionFactory = {"Explosion", [](GameObject&) {}};
        game->timeSetterText = Label("Time Setter Text");
        game->counterText = Label("Counter Text");
        game->recordText = Label("Record Text");
        // Comes last, so that both scripts have their references when they first run.
        Step();
    }

    engine::Text& Label(const char* name) { return world.CreateObject(name).AddComponent<engine::Text>(); }
    const std::string& Shown(const engine::Ref<engine::Text>& label) const { return label->GetText(); }
    std::size_t Count(const std::string& name) const
    {
        std::size_t count = 0;
        // An object marked for destruction can still be among the roots, so it is left out here;
        // otherwise a bomb removed in the current frame would still count. Children of other
        // objects are not searched.
        for (GameObject* root : world.RootObjects())
            count += root->Name() == name && !root->IsPendingDestroy();
        return count;
    }
    // Which of user interfaces, intro, time over and record are shown, then the camera's
    // post-processing volume and layer, and the animator (the orbit is off while it runs).
    std::string Screens() const
    {
        std::string shown;
        for (const auto* object :
            {&screens->userInterfaces, &screens->introScene, &screens->timeOverScene, &screens->yourRecordScene})
            shown += object->Get()->ActiveSelf() ? '1' : '0';
        shown += std::string(" ") + (volume->Enabled() ? '1' : '0') + (layer->Enabled() ? '1' : '0');
        // Has to be an EXPECT: the ASSERT macros return without a value, which does not compile in
        // a function returning a string.
        EXPECT_NE(animator->Enabled(), orbit->Enabled()) << shown;
        return shown + (animator->Enabled() ? " animated" : "");
    }

    // The components belong to the world's objects; these pointers own nothing and are set afresh
    // by SetUp for each test.
    engine::Animator* animator = nullptr;
    engine::PostProcessVolume* volume = nullptr;
    engine::PostProcessLayer* layer = nullptr;
    SphericalCameraController* orbit = nullptr;
    TimeAttackSceneController* screens = nullptr;
    TimeAttackMain* game = nullptr;
};

TEST_F(TimeAttackMainTest, TheTimeLimitStepsByTenBetweenThirtyAndThreeHundred)
{
    EXPECT_EQ(game->SettedTime(), 30);
    EXPECT_EQ(Shown(game->timeSetterText), "30\"");
    struct Case {
        std::vector<int> presses; // +1 increase, -1 decrease
        float limit;
        const char* shown;
    };
    // From 30, 26 presses add 260 and give 290, and 27 reach 300 exactly. Thirty presses would
    // make 330, so that row shows the upper bound holding.
    const Case cases[] = {
        {{-1}, 30, "30\""},
        {{+1}, 40, "40\""},
        {std::vector<int>(26, +1), 290, "290\""},
        {std::vector<int>(27, +1), 300, "300\""},
        {std::vector<int>(30, +1), 300, "300\""},
        {{}, 30, "30\""},
    };
    // The game is shared between rows. Even from 300, 27 decreases are enough to reach 30, so the
    // loop of 30 resets any row and pushes against the lower bound too.
    for (const Case& c : cases) {
        // From the start value each time: down to 30 first.
        for (int i = 0; i < 30; ++i)
            game->DecreaseTime();
        for (int press : c.presses)
            press > 0 ? game->IncreaseTime() : game->DecreaseTime();
        EXPECT_EQ(game->SettedTime(), c.limit) << c.presses.size();
        EXPECT_EQ(Shown(game->timeSetterText), c.shown);
    }
    // 300 down to 30 and not below.
    for (int i = 0; i < 27; ++i)
        game->IncreaseTime();
    // From 300, 26 steps of ten lead to 40. Of the two presses that follow, the first reaches 30
    // and the second must change nothing.
    for (int i = 0; i < 26; ++i)
        game->DecreaseTime();
    EXPECT_EQ(game->SettedTime(), 40);
    game->DecreaseTime();
    game->DecreaseTime();
    EXPECT_EQ(game->SettedTime(), 30);
}

TEST_F(TimeAttackMainTest, CountdownsAreShownWithTwoDecimalsAndTheSecondsMark)
{
    struct Case {
        float seconds;
        const char* shown;
    };
    // Values are rounded to the nearest hundredth, not cut off: 299.996 becomes 300.00 and 0.004
    // becomes 0.00. A negative remainder keeps its sign and is not raised to zero.
    const Case cases[]
        = {{30, "30.00\""}, {17.5f, "17.50\""}, {299.996f, "300.00\""}, {0.004f, "0.00\""}, {-0.02f, "-0.02\""}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeAttackMain::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

TEST_F(TimeAttackMainTest, EachOperationShowsItsScreen)
{
    struct Case {
        const char* name;
        std::function<void(TimeAttackMain&)> operation;
        const char* screens;
    };
    // The rows run in order on one game. Time over does not touch the volume, so its expected
    // string depends on the row before it, and moving rows changes the results.
    const Case cases[] = {
        {"intro", [](TimeAttackMain& main) { main.Intro(); }, "0100 11"},
        {"start", [](TimeAttackMain& main) { main.StartGame(); }, "1000 00"},
        {"completed", [](TimeAttackMain& main) { main.Completed(); }, "0001 11"},
        {"start again", [](TimeAttackMain& main) { main.StartGame(); }, "1000 00"},
        // The volume stays as the run left it: off.
        {"time over", [](TimeAttackMain& main) { main.TimeOver(); }, "0010 01 animated"},
        {"intro again", [](TimeAttackMain& main) { main.Intro(); }, "0100 11"},
        // From a screen with the volume on, time over keeps it on.
        {"time over from the intro", [](TimeAttackMain& main) { main.TimeOver(); }, "0010 11 animated"},
        {"record", [](TimeAttackMain& main) { main.Completed(); }, "0001 11"},
    };
    // No step is taken between operation and check, so the screens have to switch within the call
    // itself.
    for (const Case& c : cases) {
        c.operation(*game);
        EXPECT_EQ(Screens(), c.screens) << c.name;
    }
}

TEST_F(TimeAttackMainTest, CompletingAfterTwelveAndAHalfSecondsOfThirtyRecordsSeventeenFifty)
{
    game->StartGame();
    ASSERT_EQ(Count("Bomb"), 1u);
    // 125 frames of 0.1 s use up 12.5 of the initial 30 seconds.
    Step(125, 0.1);
    EXPECT_EQ(Shown(game->counterText), "17.50\"");
    // Called between frames, so no time passes after the last countdown shown and the record has
    // to equal it.
    game->Completed();
    EXPECT_FALSE(game->OnPlay());
    EXPECT_EQ(Shown(game->recordText), "17.50\"");
    Step();
    // Defused: no explosion, no bomb, and the countdown stands still.
    EXPECT_EQ(Count("Bomb"), 0u);
    EXPECT_EQ(Count("Explosion"), 0u);
    // If the countdown were still running, these frames would take another second off the label.
    Step(10, 0.1);
    EXPECT_EQ(Shown(game->counterText), "17.50\"");
    EXPECT_EQ(Screens(), "0001 11");
}

TEST_F(TimeAttackMainTest, TheLastCountdownShownCanBeNegativeAndTheBombExplodesWhereItLay)
{
    game->IncreaseTime(); // 40 s
    game->StartGame();
    // 0.03 s frames: 1333 of them leave 0.01 s, the next one shows -0.02 and ends the run.
    Step(1333, 0.03);
    EXPECT_TRUE(game->OnPlay());
    EXPECT_EQ(Shown(game->counterText), "0.01\"");
    EXPECT_EQ(Count("Explosion"), 0u);
    Step(1, 0.03);
    EXPECT_FALSE(game->OnPlay());
    EXPECT_EQ(Shown(game->counterText), "-0.02\"");
    EXPECT_EQ(Screens(), "0010 01 animated");
    EXPECT_EQ(Count("Bomb"), 0u);
    ASSERT_EQ(Count("Explosion"), 1u);
    const GameObject* explosion = world.Find("Explosion");
    // The explosion factory sets neither position nor scale, so both values come from the game:
    // the place from the bomb, the scale of 0.1 from the game itself.
    EXPECT_EQ(explosion->GetTransform().Position(), Vec3(0.1f, 0.02f, 0.05f));
    EXPECT_EQ(explosion->GetTransform().LocalScale(), Vec3(0.1f));
    // A later time-over with the bomb gone shows no second explosion.
    game->TimeOver();
    Step();
    EXPECT_EQ(Count("Explosion"), 1u);
}

} // namespace
} // namespace kelo

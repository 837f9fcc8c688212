/*
 * Plays the brick game headless over real physics: the tests command the arm through the robot
 * controller, and the model walks after it step by step. Load has to come first in a test, since
 * it fills the pointers the other helpers use. The tests cover the music that arrives while the
 * screen runs, the walk home when a game starts, a full pick and place that raises score and
 * level, and the explosion that ends a game whose brick is left alone.
 */
#include "App/Screens/BrickLoaderScreen.h"
#include "App/Screens/RegisterScreens.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SynthMusic.h"
#include "Engine/Core/Settings.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/Button.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"
#include "Tesk/Scripts/GripperController.h"
#include "Tesk/Scripts/QuarnController.h"
#include "Tesk/Scripts/QuarnModelController.h"
#include "tests/Support/Click.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace kelo {
namespace {

// Seconds per frame. The loops that only wait for a game to run out pass 0.25 instead.
constexpr double kStep = 0.01;

// The real screen with the physics the app installs, stepped a physics step a frame.
class BrickLoaderScreenTest : public testing_support::EngineFixture {
protected:
    void Load(std::uint32_t seed)
    {
        // The seed has to be in the options before the screens are registered, because the screen
        // is loaded by name only and takes no arguments.
        ScreenOptions options;
        options.seed = seed;
        RegisterScreens(world, options);
        ASSERT_TRUE(world.LoadScreen(BrickLoaderScreen::kName));
        Step();
        core = world.FindComponents<BrickLoaderCore>().front();
        engine::GameObject& driver = *world.Find("Robot Controller");
        robot = driver.GetComponent<QuarnController>();
        model = driver.GetComponent<QuarnModelController>();
    }
    void Tap(const char* button)
    {
        testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
        Step(1, kStep);
    }
    // One physics step, noting the timer in the step its level went up.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The level is read on both sides of a single step because the timer runs on
            // afterwards; read after a whole batch of steps, it would no longer show its refilled
            // value.
            const int level = core->Level();
            Step(1, kStep);
            if (core->Level() != level)
                timeAtLevelUp = core->TimeRemain();
        }
    }
    // Steps until the model stops, as a player waits for the arm.
    void Settle()
    {
        // The loop steps before it asks, so a walk commanded just now has a frame to begin. The
        // limit of 3000 steps is 30 simulated seconds.
        int steps = 0;
        do
            Steps(1);
        while (model->InMotion() && ++steps < 3000);
        ASSERT_LT(steps, 3000) << "the arm never arrived";
        // Another 0.3 s lets the physics come to rest after the model reports that it has stopped.
        Steps(30);
    }
    void ReachFor(engine::Vec3 robotPoint)
    {
        // A refused point ends the helper here, before it waits for a walk that was never
        // commanded.
        ASSERT_TRUE(robot->SetEndeffectorPosition(robotPoint.x, robotPoint.y, robotPoint.z));
        Settle();
    }
    void Axis(int axis, float angle)
    {
        // Axes count from 0: 0 is the turntable and 3 the gripper.
        robot->SetAxisPosition(axis, angle);
        Settle();
    }
    // A world point in the robot's frame: millimetres from its base, z up.
    static engine::Vec3 InRobotFrame(engine::Vec3 world)
    {
        // The table's height comes off before the scaling, then y and z swap: a point 0.2 along x
        // and 0.05 above the table becomes {200, 0, 50}.
        const engine::Vec3 mm = (world - engine::Vec3 {0, BrickLoaderScreen::TableTop(), 0}) * 1000.0f;
        return {mm.x, mm.z, mm.y};
    }

    // The order of these members matters: the store needs the folder and the connection needs the
    // store, and they are torn down in reverse.
    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    engine::PhysicsWorld physics {world};
    engine::AudioSystem audio {world};
    BrickLoaderCore* core = nullptr;
    QuarnController* robot = nullptr;
    QuarnModelController* model = nullptr;
    // Stays at -1 until a level-up is seen, so a check for a value near 1 fails when none came.
    float timeAtLevelUp = -1;
};

// The music is made aside after the screen opens; the game gets all of it without a frame
// waiting for it.
TEST_F(BrickLoaderScreenTest, TheMusicArrivesWhileTheScreenRuns)
{
    Load(1);
    const BrickLoaderMain& main = *world.FindComponents<BrickLoaderMain>().front();
    // The deadline is in real time because the music is made beside the frames, and stepping
    // simulated time does not hurry it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (main.bgms.empty() && std::chrono::steady_clock::now() < deadline) {
        Step(1, kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(main.bgms.size(), static_cast<std::size_t>(engine::SynthMusic::kTrackCount));
    EXPECT_NE(main.bgms[0], main.bgms[1]);
    EXPECT_EQ(main.audioSource->Clip(), main.bgms.front());
    EXPECT_FALSE(main.audioSource->IsPlaying()) << "music waits for a game";
}

// The arm stands at home from the first frame, and a new game walks it home from wherever the
// last one left it rather than putting it there in one step.
TEST_F(BrickLoaderScreenTest, ANewGameWalksTheArmHomeFromWhereItWas)
{
    Load(9);
    // The angles the model has reached, as opposed to robot->Axes(), which gives the commanded
    // ones.
    const auto joints = [&] { return QuarnControlInfo::From(model->ControlInfo())->Pose; };
    EXPECT_FALSE(model->InMotion()) << "nothing walks at the first frame";
    for (float angle : joints())
        EXPECT_NEAR(angle, 90, 0.1f);

    const auto endGame = [&] {
        // Raised so that a frame of 0.25 s is not cut short; a thousand such frames allow the game
        // 250 simulated seconds to run out.
        world.GetTime().SetMaximumDeltaTime(0.5);
        for (int frame = 0; frame < 1000 && core->OnPlay(); ++frame)
            Step(1, 0.25);
        ASSERT_FALSE(core->OnPlay());
        Steps(1);
    };
    // The order matters: the first game starts from the intro, and its end leaves the game over
    // scene that the second one starts from.
    const struct {
        const char* name;
        const char* scene;
    } starts[] = {{"Start", "Intro Scene"}, {"Play again", "Gameover Scene"}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        robot->SetSpeed(5);
        // Two axes are taken well away from home, so that a jump home and a walk home can be told
        // apart.
        Axis(0, 40);
        Axis(1, 130);
        ASSERT_NEAR(joints()[0], 40, 0.5f);
        // Both scenes have a button of this name, so it is looked up inside its own scene.
        testing_support::Click(*world.Find(start.scene)->Find("Start Button")->GetComponent<engine::Button>());
        Steps(2);
        EXPECT_TRUE(model->InMotion()) << "the arm walks";
        EXPECT_GT(joints()[0], 40.5f) << "it set off";
        EXPECT_LT(joints()[0], 89) << "in steps, not at once";
        EXPECT_EQ(robot->Axes(), std::vector<float>(6, 90)) << "home is what is commanded";
        Settle();
        for (float angle : joints())
            EXPECT_NEAR(angle, 90, 0.5f);
        endGame();
    }
}

TEST_F(BrickLoaderScreenTest, TheArmPutsTheSpawnedBrickOnThePlaceAndTheNextLevelBegins)
{
    Load(9);
    Tap("Start Button");
    Steps(60);
    engine::GameObject& brick = *core->CurrentBrick();
    const engine::Vec3 spot = InRobotFrame(brick.GetTransform().Position());
    // Metres times 500 is half the side in millimetres, the height of the centre of a brick lying
    // flat: a side of 0.03 would give 15.
    ASSERT_NEAR(spot.z, BrickLoaderScreen::kBrickSide * 500, 0.5f) << "the brick rests on the table";
    EXPECT_EQ(core->CurrentScore(), 0);

    // Open, from above down around the brick, close, lift.
    robot->SetSpeed(4);
    Axis(3, 0);
    ReachFor({spot.x, spot.y, 30});
    ReachFor({spot.x, spot.y, 5});
    Axis(3, 90);
    const auto& gripper = *world.FindComponents<GripperController>().front();
    ASSERT_TRUE(gripper.Grapped());
    // Lifted to 60 and checked against 40: a brick that slipped out would be back near half its
    // side.
    ReachFor({spot.x, spot.y, 60});
    EXPECT_GT(InRobotFrame(brick.GetTransform().Position()).z, 40) << "the brick is carried";

    // Over the place, down, and let go.
    const engine::Vec3 place = InRobotFrame(BrickLoaderScreen::PlaceCentre());
    // The turntable swings while the brick is still high, so it is not dragged across the table;
    // only then does the arm go down.
    Axis(0, BrickLoaderScreen::kPlaceTurntableAngle);
    ReachFor({place.x, place.y, 25});
    Axis(3, 0);
    // A second and a half for the brick to drop and be scored. Going through Steps also catches
    // the timer at the level-up.
    Steps(150);

    EXPECT_EQ(core->CurrentScore(), 10);
    EXPECT_EQ(core->Level(), 2);
    ASSERT_NE(core->CurrentBrick(), nullptr);
    EXPECT_NE(core->CurrentBrick(), &brick) << "a new brick";
    EXPECT_GT(timeAtLevelUp, 0.999f) << "the timer starts again";
    const engine::Vec3 landed = InRobotFrame(brick.GetTransform().Position());
    // Times 500 turns the diameter in metres into a radius in millimetres, so the brick's centre
    // has to lie within the place's circle.
    EXPECT_LT(std::hypot(landed.x - place.x, landed.y - place.y), BrickLoaderScreen::kPlaceDiameter * 500)
        << "the brick lies on the place";
}

TEST_F(BrickLoaderScreenTest, ABrickLeftAloneExplodesWithABangThatOutlastsTheBurst)
{
    Load(9);
    Tap("Start Button");
    // The source sits on the game's own object, not on the explosion, so it can still be asked
    // once the burst is gone.
    const engine::AudioSource& bang = *core->GetGameObject().GetComponent<engine::AudioSource>();
    world.GetTime().SetMaximumDeltaTime(0.5);
    for (int frame = 0; frame < 1000 && core->OnPlay(); ++frame)
        Step(1, 0.25);
    ASSERT_FALSE(core->OnPlay());
    Step(1, kStep);
    EXPECT_TRUE(world.Find("Gameover Scene")->ActiveInHierarchy());
    EXPECT_NE(world.Find("Explosion"), nullptr);
    EXPECT_TRUE(bang.IsPlaying());
    // One simulated second, long enough for the burst's object to go while the sound is still
    // playing.
    Step(100, kStep);
    EXPECT_EQ(world.Find("Explosion"), nullptr) << "the burst is over";
    EXPECT_TRUE(bang.IsPlaying()) << "the rumble goes on";
}

} // namespace
} // namespace kelo

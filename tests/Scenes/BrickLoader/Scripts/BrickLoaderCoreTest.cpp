/*
 * Plays whole games on a BrickLoaderCore without physics and checks its score, level, timer,
 * stored best score and the spots where bricks drop. The fixture builds a robot with two fingers,
 * an unloading place and a core wired to both. A test starts a game, hands the current brick to
 * the place's trigger handlers and steps frames of a chosen length. Results are read back from the
 * core's getters, the world's root objects and two signals that the fixture counts. StartNewGame
 * has to run before a brick is entered, because it makes the first brick and fills the timer.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"

#include "Engine/Core/Settings.h"
#include "Scenes/BrickLoader/Scripts/BrickUnloadingPlace.h"
#include "Scripts/ArmKinematics.h"
#include "Tesk/Scripts/GripperController.h"
#include "Tesk/Scripts/LuggageObject.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <cmath>
#include <string>
#include <vector>

namespace kelo {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr Vec3 kPlaceCentre {0.05f, 0, 0.08f};
constexpr float kPlaceDiameter = 0.04f;
constexpr float kBaseRadius = 0.034f;
constexpr float kBrickSide = 0.02f;

// The rules with their place, a robot controller and brick and effect templates, without
// physics: the place's trigger notifications are driven by hand.
class BrickLoaderCoreTest : public testing_support::EngineFixture {
protected:
    // The core gets its references before the closing Step, so its first frame already finds the
    // robot, place and factories in place.
    void SetUp() override
    {
        // Tests step frames of 0.5 s; the cap of 1 s lets them through at full length, which the
        // expected timer values rely on.
        world.GetTime().SetMaximumDeltaTime(1);
        GameObject& robot = world.CreateObject("Robot");
        controller = &robot.AddComponent<QuarnController>();
        GameObject& fingerA = world.CreateObject("Finger A", &robot);
        gripper = &fingerA.AddComponent<GripperController>();
        fingerB = &world.CreateObject("Finger B", &robot);

        GameObject& placeObject = world.CreateObject("Place");
        placeObject.GetTransform().SetPosition(kPlaceCentre);
        // x and z both carry the diameter and y the thickness, so the drop tests can treat the
        // place as a disc of radius 0.02 in the x-z plane.
        placeObject.GetTransform().SetLocalScale({kPlaceDiameter, 0.002f, kPlaceDiameter});
        place = &placeObject.AddComponent<BrickUnloadingPlace>();

        core = &MakeCore();
        Step();
    }

    // Builds a core on the robot and place from SetUp and points both signal subscriptions at it.
    // The caller must store the result in `core`, and the counters keep their values, so a test
    // can swap in a second core after destroying the first.
    BrickLoaderCore& MakeCore()
    {
        auto& made = world.CreateObject("Game").AddComponent<BrickLoaderCore>();
        made.controller = *controller;
        made.unloadingPlace = *place;
        made.brickFactory = {"Brick", [](GameObject& root) { root.AddComponent<LuggageObject>(); }};
        made.explosionFactory = {"Explosion", [](GameObject&) {}};
        made.deleteBrickFactory = {"Puff", [](GameObject&) {}};
        made.baseRadius = kBaseRadius;
        made.brickSide = kBrickSide;
        // Finger A comes first, then finger B; the payload check in the first test expects this
        // order.
        made.grippers = {gripper->GetGameObject(), *fingerB};
        made.gripperController = *gripper;
        // A fixed seed makes the drop spots repeat from run to run.
        made.SetSeed(7);
        lifeLost = made.OnLifeLosted().Subscribe([this] { ++lifeLostCount; });
        gameover = made.OnGameover().Subscribe([this] { ++gameoverCount; });
        return made;
    }

    // Looks at root objects only and skips those waiting to be destroyed, so a brick that was just
    // replaced or cleared is not counted.
    std::vector<GameObject*> Named(const std::string& name) const
    {
        std::vector<GameObject*> found;
        for (GameObject* root : world.RootObjects())
            if (root->Name() == name && !root->IsPendingDestroy())
                found.push_back(root);
        return found;
    }
    // Bricks in play are found under the lower-case name "brick", not under the factory's name
    // "Brick"; explosions and puffs do go by their factory names.
    std::size_t BrickCount() const { return Named("brick").size(); }
    // Needs a game on play: CurrentBrick is null once the game is over. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value.
    GameObject& Current() const
    {
        GameObject* brick = core->CurrentBrick();
        EXPECT_NE(brick, nullptr);
        return *brick;
    }
    // Stands in for the physics callback. An entry of the current brick also levels up and
    // replaces it, so Current() gives a different brick afterwards.
    void Enter(GameObject& brick) { place->OnTriggerEnter(brick); }
    void Leave(GameObject& brick) { place->OnTriggerExit(brick); }

    // The order of these three matters: the store needs the folder, and the connection needs the
    // store. They are destroyed in reverse, so the settings are uninstalled before the store and
    // its folder go. Each test gets its own folder, so a best score cannot leak into the next
    // test.
    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    QuarnController* controller = nullptr;
    GripperController* gripper = nullptr;
    GameObject* fingerB = nullptr;
    BrickUnloadingPlace* place = nullptr;
    BrickLoaderCore* core = nullptr;
    int lifeLostCount = 0;
    int gameoverCount = 0;
    engine::Connection lifeLost;
    engine::Connection gameover;
};

TEST_F(BrickLoaderCoreTest, ANewGameStartsFreshWithOneBrickAndTheRobotInItsInitialPose)
{
    // Moves axis 0 away from 90, so that the check below shows the new game putting it back.
    controller->SetAxisPosition(0, 30);
    core->StartNewGame();
    EXPECT_TRUE(core->OnPlay());
    EXPECT_EQ(core->LifeRemain(), 1);
    EXPECT_EQ(core->Level(), 1);
    EXPECT_EQ(core->CurrentScore(), 0);
    EXPECT_FLOAT_EQ(core->TimeRemain(), 1);
    EXPECT_EQ(controller->Axes().at(0), 90);
    ASSERT_EQ(BrickCount(), 1u);
    GameObject& brick = Current();
    EXPECT_FLOAT_EQ(brick.GetTransform().Position().y, 0.3f);
    // The payload knows the fingers and the gripper that take it.
    const auto* payload = brick.GetComponent<LuggageObject>();
    ASSERT_NE(payload, nullptr);
    ASSERT_EQ(payload->grippers.size(), 2u);
    EXPECT_EQ(payload->grippers[0].Get(), &gripper->GetGameObject());
    EXPECT_EQ(payload->grippers[1].Get(), fingerB);
    EXPECT_EQ(payload->gripperController.Get(), gripper);

    // A second game clears the first one's bricks, loaded ones too.
    Enter(brick);
    // By now the loaded brick and its successor are both in the world, so the new game has two
    // bricks to clear.
    Step(10);
    core->StartNewGame();
    Step();
    EXPECT_EQ(BrickCount(), 1u);
    EXPECT_EQ(core->Level(), 1);
    EXPECT_EQ(core->CurrentScore(), 0);
}

TEST_F(BrickLoaderCoreTest, TheOneLifeEndsTheGameAtTheFirstTimeOutAndNothingHappensAfter)
{
    core->StartNewGame();
    // Copied now because the brick is gone by the time the explosion's position is compared with
    // it.
    const Vec3 spot = Current().GetTransform().Position();
    // 0.5 s frames at level 1: 0.00555 a frame, so 180 frames leave 0.001 and the 181st ends it.
    Step(180, 0.5);
    EXPECT_TRUE(core->OnPlay());
    EXPECT_NEAR(core->TimeRemain(), 0.001f, 2e-5f);
    EXPECT_TRUE(Named("Explosion").empty());
    Step(1, 0.5);
    EXPECT_FALSE(core->OnPlay());
    EXPECT_EQ(gameoverCount, 1);
    // Losing the last life raises only the game-over signal, not the life-lost one as well.
    EXPECT_EQ(lifeLostCount, 0);
    EXPECT_EQ(core->LifeRemain(), 0);
    EXPECT_EQ(core->CurrentBrick(), nullptr);
    EXPECT_EQ(BrickCount(), 0u);
    const auto explosions = Named("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->GetTransform().Position(), spot);
    EXPECT_EQ(explosions[0]->GetTransform().LocalScale(), Vec3(0.01f));

    const float timeLeft = core->TimeRemain();
    EXPECT_LE(timeLeft, 0);
    // A running timer would lose another 0.555 over these frames at level 1. It has to stay
    // exactly where it was, and the reload that follows must not produce a brick or a puff of a
    // new round.
    Step(100, 0.5);
    core->ReloadBrick();
    Step();
    EXPECT_EQ(core->TimeRemain(), timeLeft);
    EXPECT_EQ(gameoverCount, 1);
    EXPECT_EQ(lifeLostCount, 0);
    EXPECT_EQ(BrickCount(), 0u);
    EXPECT_EQ(Named("Explosion").size(), 1u);

    // The ended game must leave nothing behind that blocks a new one: the life, the full timer and
    // a brick come back.
    core->StartNewGame();
    EXPECT_TRUE(core->OnPlay());
    EXPECT_EQ(core->LifeRemain(), 1);
    EXPECT_FLOAT_EQ(core->TimeRemain(), 1);
    EXPECT_EQ(BrickCount(), 1u);
}

// The fall per frame is frame time * 0.0111 * 1.25^(level - 1). At level 1 a 0.5 s frame takes
// 0.00555; at level 3 it takes 0.00555 * 1.5625 = 0.00867188.
TEST_F(BrickLoaderCoreTest, TheTimerFallsByFrameTimeTimesASpeedThatGrowsAQuarterEachLevel)
{
    struct Case {
        int bricksLoaded;
        float fallPerHalfSecond;
    };
    // Nine loaded bricks mean level 10, where the speed is 1.25^9, about 7.45 times the first
    // level's.
    const Case cases[] = {{0, 0.00555f}, {1, 0.0069375f}, {2, 0.00867188f}, {9, 0.0413507f}};
    for (const Case& c : cases) {
        // Resets level and timer, so each case counts its bricks from level 1.
        core->StartNewGame();
        for (int i = 0; i < c.bricksLoaded; ++i)
            Enter(Current());
        EXPECT_EQ(core->Level(), 1 + c.bricksLoaded);
        EXPECT_FLOAT_EQ(core->TimeRemain(), 1);
        Step(1, 0.5);
        EXPECT_NEAR(core->TimeRemain(), 1 - c.fallPerHalfSecond, 1e-6f) << c.bricksLoaded << " bricks loaded";
    }
}

// An entry adds 10 and an exit takes 10 back, whichever brick it is. The level rises only when the
// entering brick is the current one, so putting a loaded brick back in scores without a level-up.
TEST_F(BrickLoaderCoreTest, EveryEntryScoresEveryExitTakesItBackAndEachBrickLevelsUpOnce)
{
    // Each step is an entry (+) or exit (-) of the brick with that index, 0 being the first
    // game brick, n the one the n-th level-up made.
    struct Move {
        char kind;
        int brick;
        int score;
        int level;
        std::size_t bricks;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        {"the current brick put in", {{'+', 0, 10, 2, 2}}},
        {"a loaded brick out and back", {{'+', 0, 10, 2, 2}, {'-', 0, 0, 2, 2}, {'+', 0, 10, 2, 2}}},
        // Carried through while gripped: the place sees an entry, then an exit.
        {"carried through the place", {{'+', 0, 10, 2, 2}, {'-', 0, 0, 2, 2}}},
        {"two bricks, the first knocked out",
            {{'+', 0, 10, 2, 2}, {'+', 1, 20, 3, 3}, {'-', 0, 10, 3, 3}, {'+', 0, 20, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core->StartNewGame();
        std::vector<GameObject*> bricks {&Current()};
        for (const Move& move : c.moves) {
            // Takes the timer below 1 before the move. Without this frame a refilled timer could
            // not be told from one that was left alone.
            Step(1, 0.5);
            GameObject& brick = *bricks.at(move.brick);
            // Has to be read before the move, because an entry of the current brick replaces it at
            // once.
            const bool wasCurrent = &brick == core->CurrentBrick();
            move.kind == '+' ? Enter(brick) : Leave(brick);
            EXPECT_EQ(core->CurrentScore(), move.score);
            EXPECT_EQ(core->Level(), move.level);
            EXPECT_EQ(BrickCount(), move.bricks);
            if (move.kind == '+' && wasCurrent) {
                // A level-up: a new current brick and a full timer.
                EXPECT_NE(core->CurrentBrick(), &brick);
                EXPECT_FLOAT_EQ(core->TimeRemain(), 1);
                // Keeps the index rule of the moves: the brick made by the n-th level-up lands at
                // index n.
                bricks.push_back(&Current());
            } else {
                EXPECT_LT(core->TimeRemain(), 1);
            }
        }
        EXPECT_EQ(lifeLostCount + gameoverCount, 0);
    }
}

TEST_F(BrickLoaderCoreTest, TheBestScoreIsStoredWhenReachedAndNeverLowered)
{
    // Read on start: a game screen opened after an earlier best of 15.
    world.Destroy(core->GetGameObject());
    // Stored before the new core exists, since the core takes over the best score when it starts
    // and would miss a later change.
    store.SetInt("HighScore", 15);
    core = &MakeCore();
    Step();
    BrickLoaderCore& game = *core;
    EXPECT_EQ(game.HighScore(), 15);

    core->StartNewGame();
    // The reference stays usable after the entry because a loaded brick remains in the world until
    // the next game clears it.
    GameObject& first = Current();
    Enter(first); // 10: below the stored 15
    EXPECT_EQ(store.GetInt("HighScore"), 15);
    GameObject& second = Current();
    Enter(second); // 20 at the level-up
    EXPECT_EQ(game.HighScore(), 20);
    EXPECT_EQ(store.GetInt("HighScore"), 20);
    Leave(first); // 10: the best stays
    Leave(second); // 0
    EXPECT_EQ(game.HighScore(), 20);
    EXPECT_EQ(store.GetInt("HighScore"), 20);
    // A third brick, then both back: 30 without a level-up for the last entry, still the best.
    Enter(Current()); // 10, level-up
    // Both bricks were loaded before, so these entries add 10 each but leave the level alone; the
    // best score must follow the score here too, not just at a level-up.
    Enter(first); // 20
    Enter(second); // 30
    EXPECT_EQ(game.HighScore(), 30);
    EXPECT_EQ(store.GetInt("HighScore"), 30);
    // The next game starts at 0 and keeps the stored best.
    core->StartNewGame();
    EXPECT_EQ(game.HighScore(), 30);
    // Only 10 points in the new game, so the stored 30 must survive this level-up.
    Enter(Current());
    EXPECT_EQ(store.GetInt("HighScore"), 30);
}

TEST_F(BrickLoaderCoreTest, AReloadReplacesTheBrickButKeepsTimerScoreAndLevel)
{
    core->StartNewGame();
    Enter(Current());
    Step(10, 0.5);
    // Level 2 after one brick: ten frames of 0.5 s leave about 1 - 10 * 0.0069375 = 0.930625.
    const float timeLeft = core->TimeRemain();
    GameObject& old = Current();
    // The position is copied before the reload; after the next frame `old` serves only as an
    // address to compare with.
    const Vec3 spot = old.GetTransform().Position();
    core->ReloadBrick();
    Step();
    EXPECT_NE(core->CurrentBrick(), nullptr);
    EXPECT_NE(core->CurrentBrick(), &old);
    EXPECT_EQ(BrickCount(), 2u); // the loaded one and the fresh one
    // The one default frame of 1/60 s still costs time at level 2, about 0.00023. The reload
    // itself neither refills the timer nor charges for the brick.
    EXPECT_NEAR(core->TimeRemain(), timeLeft - 1.0f / 60 * 0.0111f * 1.25f, 1e-6f);
    EXPECT_EQ(core->CurrentScore(), 10);
    EXPECT_EQ(core->Level(), 2);
    const auto puffs = Named("Puff");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->GetTransform().Position(), spot);
    EXPECT_EQ(puffs[0]->GetTransform().LocalScale(), Vec3(0.001f));
}

TEST_F(BrickLoaderCoreTest, BricksDropOnAHalfRingAroundTheBaseAndNeverOnOrNearThePlace)
{
    core->StartNewGame();
    // The place's radius plus a margin: 0.02 + 0.008 = 0.028 from its centre.
    const float keepOut = kPlaceDiameter / 2 + 0.008f;
    int nearPlace = 0;
    float minZ = 1;
    float maxZ = -1;
    float minX = 1;
    float maxX = -1;
    for (int draw = 0; draw < 3000; ++draw) {
        const Vec3 spot = Current().GetTransform().Position();
        // Offsets from the ring's centre at (-0.016, 0.016), not from the robot's base at the
        // origin. The radius lies within 0.03 to 0.14, and dz >= 0 keeps the half on the +z side.
        const float dx = spot.x + 0.016f;
        const float dz = spot.z - 0.016f;
        const float r = std::hypot(dx, dz);
        ASSERT_GE(r, 0.03f - 1e-6f) << draw;
        ASSERT_LE(r, 0.14f + 1e-6f) << draw;
        ASSERT_GE(dz, 0) << draw;
        EXPECT_FLOAT_EQ(spot.y, 0.3f);
        const float toPlace = std::hypot(spot.x - kPlaceCentre.x, spot.z - kPlaceCentre.z);
        ASSERT_GT(toPlace, keepOut) << draw;
        // Counts draws in the 1 cm band just outside the keep-out disc, 0.028 to 0.038 from the
        // place's centre.
        nearPlace += toPlace < keepOut + 0.01f;
        minZ = std::min(minZ, dz);
        maxZ = std::max(maxZ, dz);
        minX = std::min(minX, dx);
        maxX = std::max(maxX, dx);
        core->ReloadBrick();
        Step();
    }
    // The draws fill the half ring right up to the rejected disc and out to the arm's reach
    // (about 0.13 m from the base at a brick's height), not some smaller part of it.
    EXPECT_GT(nearPlace, 10);
    EXPECT_LT(minZ, 0.005f);
    EXPECT_GT(maxZ, 0.11f);
    EXPECT_LT(minX, -0.11f);
    EXPECT_GT(maxX, 0.13f);
}

TEST_F(BrickLoaderCoreTest, EveryBrickLiesClearOfTheBaseWhereTheTipReachesItsMiddle)
{
    constexpr float kMillimetres = 1000;
    int nearBase = 0;
    float farthest = 0;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE(seed);
        core->SetSeed(seed);
        core->StartNewGame();
        for (int brick = 0; brick < 10; ++brick) {
            const Vec3 spot = Current().GetTransform().Position();
            const float fromBase = std::hypot(spot.x, spot.z);
            // Half a brick is added to the base radius, so the brick's centre stays more than
            // 0.034 + 0.01 = 0.044 from the origin.
            ASSERT_GT(fromBase, kBaseRadius + kBrickSide / 2) << "on the base, brick " << brick;
            // The robot frame's x and y are the world's x and z, in millimetres.
            const Vec3 middle {spot.x * kMillimetres, spot.z * kMillimetres, kBrickSide / 2 * kMillimetres};
            const auto solved = ArmKinematics::Inverse(ArmKinematics::kLinks, middle.x, middle.y, middle.z);
            ASSERT_TRUE(solved.has_value()) << "out of reach, brick " << brick;
            std::vector<float> axes;
            // The solved angles pass through the axis limits before the tip is computed again. If
            // a limit changes one of them, the tip misses the brick's middle by more than the
            // allowed 0.01 mm.
            for (int axis = 0; axis < 3; ++axis)
                axes.push_back(controller->SetInRange(axis, (*solved)[static_cast<std::size_t>(axis)]));
            const Vec3 tip = ArmKinematics::Forward(ArmKinematics::kLinks, axes);
            ASSERT_LT(glm::length(tip - middle), 0.01f) << "an axis limit keeps the tip off, brick " << brick;
            nearBase += fromBase < kBaseRadius + kBrickSide / 2 + 0.005f;
            farthest = std::max(farthest, fromBase);
            core->ReloadBrick();
        }
        // One frame per seed lets the replaced bricks go before the next game.
        Step();
    }
    // Spots right up to both limits are still drawn.
    EXPECT_GT(nearBase, 0);
    EXPECT_GT(farthest, 0.125f);
}

TEST_F(BrickLoaderCoreTest, TheSameSeedDropsTheSameBricks)
{
    const auto spots = [&](std::uint32_t seed) {
        // The seed must be set before the game starts, because the start already draws the first
        // spot.
        core->SetSeed(seed);
        core->StartNewGame();
        std::vector<Vec3> found;
        for (int i = 0; i < 5; ++i) {
            found.push_back(Current().GetTransform().Position());
            core->ReloadBrick();
        }
        Step();
        return found;
    };
    const auto first = spots(42);
    // The generator has moved on by five reloads since the first call, so equal spots show that
    // SetSeed restarts the sequence.
    EXPECT_EQ(spots(42), first);
    EXPECT_NE(spots(43), first);
}

TEST_F(BrickLoaderCoreTest, APlaceOrABaseThatLeavesNoRoomIsReportedNotAHang)
{
    struct Case {
        const char* name;
        float placeDiameter;
        float baseRadius;
    };
    // Each case blocks the ring by itself. A place of diameter 1 keeps out 0.508 around its
    // centre, while ring spots lie within about 0.232 of it. A base of 0.2 plus half a brick keeps
    // out 0.21, beyond the ring's farthest spot at about 0.163.
    const Case cases[] = {{"place over the ring", 1, kBaseRadius}, {"base over the ring", kPlaceDiameter, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place->GetTransform().SetLocalScale({c.placeDiameter, 0.002f, c.placeDiameter});
        core->baseRadius = c.baseRadius;
        // With no spot left to accept, drawing again would never end, so the start has to give up
        // with an error.
        EXPECT_THROW(core->StartNewGame(), engine::RangeError);
    }
}

} // namespace
} // namespace kelo

/*
 * Moves bricks through trigger volumes in a physics world and checks what is reported, scored and
 * played. The fixture builds the disc, gives it two sound sources and writes each load or unload
 * into one event list as a plus or minus sign and the object's name, so a single comparison covers
 * order and count. One test lets gravity do the moving, one carries a kinematic brick through a
 * running game, and one swaps the disc for the table plane.
 */
#include "Scenes/BrickLoader/Scripts/BrickUnloadingPlace.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Physics/CylinderCollider.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderPlane.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Engine/Physics/PhysicsFixture.h"

#include <string>
#include <vector>

namespace kelo {
namespace {

using engine::GameObject;
using engine::Vec3;

// The place and the table's plane as real trigger volumes, with bricks moved by physics.
class BrickUnloadingPlaceTest : public testing_support::PhysicsFixture {
protected:
    // Each call adds a separate source, so one object can hold two and IsPlaying tells which event
    // fired.
    engine::AudioSource& Sound(GameObject& on)
    {
        auto& source = on.AddComponent<engine::AudioSource>();
        source.SetClip(std::make_shared<engine::AudioClip>(engine::SoundSynth::ServoHum()));
        return source;
    }

    // A disc 6 cm across and `height` high, standing on the desk at `centre`.
    BrickUnloadingPlace& Place(Vec3 centre, float height = 0.004f)
    {
        GameObject& disc = world.CreateObject("Place");
        disc.GetTransform().SetPosition(centre);
        // The collider is 1 unit across and 1 unit high, so the scale is the size in metres: 0.5 *
        // 0.06 gives a radius of 3 cm.
        disc.GetTransform().SetLocalScale({0.06f, height, 0.06f});
        disc.AddComponent<engine::CylinderCollider>(0.5f, 1.0f).SetTrigger(true);
        auto& place = disc.AddComponent<BrickUnloadingPlace>();
        place.soundOnLoaded = Sound(disc);
        place.soundOnUnloaded = Sound(disc);
        loaded = place.OnLoaded().Subscribe([this](GameObject& brick) { events.push_back("+" + brick.Name()); });
        unloaded = place.OnUnloaded().Subscribe([this](GameObject& brick) { events.push_back("-" + brick.Name()); });
        return place;
    }

    engine::AudioSystem audio {world};
    std::vector<std::string> events;
    engine::Connection loaded;
    engine::Connection unloaded;
};

TEST_F(BrickUnloadingPlaceTest, BricksDroppedOnThePlaceAreReportedOtherObjectsAreNot)
{
    Desk();
    BrickUnloadingPlace& place = Place({0, 0.002f, 0});
    Box("brick", {0, 0.05f, 0});
    Box("stone", {0.01f, 0.08f, 0.01f});
    Steps(60);
    // The stone comes down on the disc as well but must leave no entry. Comparing the whole list
    // also rules out a second report for the brick.
    EXPECT_EQ(events, std::vector<std::string> {"+brick"});
    EXPECT_TRUE(place.soundOnLoaded->IsPlaying());
    EXPECT_FALSE(place.soundOnUnloaded->IsPlaying());
}

TEST_F(BrickUnloadingPlaceTest, ABrickCarriedThroughThePlaceScoresALevelThenLosesThePoints)
{
    // A trigger volume rising above the flat disc: a thin flat cylinder trigger reports a box
    // moving across it in and out several times.
    BrickUnloadingPlace& place = Place({0.08f, 0.015f, 0.08f}, 0.03f);
    auto& core = world.CreateObject("Game").AddComponent<BrickLoaderCore>();
    core.controller = world.CreateObject("Robot").AddComponent<QuarnController>();
    core.unloadingPlace = place;
    core.brickFactory = {"Brick", [](GameObject& root) {
                             root.AddComponent<engine::BoxCollider>(Vec3(0.02f));
                             root.AddComponent<engine::Rigidbody>().SetKinematic(true);
                         }};
    core.SetSeed(3);
    Steps(1);
    core.StartNewGame();
    // Taken before the carry, because loading this brick makes the game move on to another one.
    GameObject& brick = *core.CurrentBrick();
    // Held by the gripper: kinematic, carried in a straight line over the disc and past it.
    for (int i = 0; i <= 160; ++i) {
        // Moves 1 mm per step at z = 0.08, so step 80 puts the brick at the disc's centre and step
        // 160 is 5 cm past its edge at x = 0.11.
        brick.GetTransform().SetPosition({0.001f * static_cast<float>(i), 0.012f, 0.08f});
        Steps(1);
        if (i == 80) {
            EXPECT_EQ(core.CurrentScore(), 10);
            EXPECT_EQ(core.Level(), 2);
            EXPECT_NE(core.CurrentBrick(), &brick);
            EXPECT_TRUE(place.soundOnLoaded->IsPlaying());
        }
    }
    EXPECT_EQ(events, (std::vector<std::string> {"+brick", "-brick"}));
    // Leaving the disc takes the 10 points back, but the level reached stays.
    EXPECT_EQ(core.CurrentScore(), 0);
    EXPECT_EQ(core.Level(), 2);
    EXPECT_TRUE(place.soundOnUnloaded->IsPlaying());
}

TEST_F(BrickUnloadingPlaceTest, TheTablePlaneKnocksWhenABrickLandsOnly)
{
    GameObject& table = world.CreateObject("Table");
    // Half the 0.05 thickness below zero puts the table top at y = 0, which is where the thin
    // plane trigger begins.
    table.GetTransform().SetPosition({0, -0.025f, 0});
    table.AddComponent<engine::BoxCollider>(Vec3(0.8f, 0.05f, 0.6f));
    GameObject& plane = world.CreateObject("Table Plane");
    plane.GetTransform().SetPosition({0, 0.002f, 0});
    plane.AddComponent<engine::BoxCollider>(Vec3(0.8f, 0.004f, 0.6f)).SetTrigger(true);
    plane.AddComponent<BrickLoaderPlane>();
    engine::AudioSource& knock = Sound(plane);

    // The stone goes first, while the source has not yet played, so silence here can be put down
    // to the stone.
    Box("stone", {0.1f, 0.05f, 0});
    Steps(60);
    EXPECT_FALSE(knock.IsPlaying());
    Box("brick", {-0.1f, 0.05f, 0});
    Steps(60);
    EXPECT_TRUE(knock.IsPlaying());
}

} // namespace
} // namespace kelo

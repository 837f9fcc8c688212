/*
 * Plays the time attack screen through its buttons and checks what the intro, a run, the record
 * and the time over each show. The fixture loads the screen with audio and physics and keeps
 * pointers to the game, the camera and its orbit controller, which the tests read directly. One
 * test ends its run by hand and the other lets the clock run out.
 */
#include "App/Screens/TimeAttackScreen.h"

#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/DrivingRig.h"
#include "App/Screens/Parts/TimeBomb.h"
#include "App/Screens/RegisterScreens.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Animator.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "tests/Support/Click.h"
#include "tests/Support/DiskAudio.h"
#include "tests/Support/EngineFixture.h"

#include <glm/geometric.hpp>

#include <string>

namespace kelo {
namespace {

using engine::Vec3;

// The real screen, its picker closed and the camera's opening glide over.
class TimeAttackScreenTest : public testing_support::EngineFixture {
protected:
    // A device is required first because both tests ask whether audio sources are playing. The
    // pointers are fetched after the load, since the objects they name belong to the loaded
    // screen.
    void SetUp() override
    {
        ASSERT_TRUE(audio.HasDevice());
        RegisterScreens(world);
        ASSERT_TRUE(world.LoadScreen(TimeAttackScreen::kName));
        Step();
        game = world.FindComponents<TimeAttackMain>().front();
        camera = world.Find("Main Camera");
        orbit = camera->GetComponent<SphericalCameraController>();
        Tap("Close");
        Step(120);
    }
    // The frame after the click lets the screen take on its new state before a test reads it.
    void Tap(const char* button)
    {
        testing_support::Click(*world.Find(button)->GetComponent<engine::Button>());
        Step();
    }
    std::string Shown(const char* label) const { return world.Find(label)->GetComponent<engine::Text>()->GetText(); }
    bool Shows(const char* object) const { return world.Find(object) != nullptr; }
    bool Effect() const { return camera->GetComponent<engine::PostProcessLayer>()->ActiveVolume() != nullptr; }
    Vec3 CameraAt() const { return camera->GetTransform().Position(); }

    // Declared before the audio system, so it is constructed first and destroyed last.
    testing_support::AudioDriver driver {"dummy"};
    engine::AudioSystem audio {world};
    engine::PhysicsWorld physics {world};
    TimeAttackMain* game = nullptr;
    engine::GameObject* camera = nullptr;
    SphericalCameraController* orbit = nullptr;
};

TEST_F(TimeAttackScreenTest, ARunPlacesATickingBombOnTheDeskAndDoneShowsTheRecord)
{
    EXPECT_TRUE(Shows("Intro Scene"));
    EXPECT_FALSE(Shows("Control Layer")) << "the robot is driven during a run only";
    EXPECT_TRUE(Effect());
    for (const char* button : {"Increase Button", "Increase Button", "Decrease Button"})
        Tap(button);
    EXPECT_EQ(Shown("Time Setter Text"), "40\"");

    Tap("Start Button");
    EXPECT_TRUE(Shows("Counter Text"));
    EXPECT_TRUE(Shows("Control Layer"));
    EXPECT_FALSE(Shows("Intro Scene"));
    EXPECT_FALSE(Effect());
    engine::GameObject* bomb = game->Bomb();
    ASSERT_NE(bomb, nullptr);
    // The bomb's centre lies one radius above the desk's top; the rig's scale turns that point
    // into world units.
    const Vec3 lying = DrivingRig::kScale.Of(
        Vec3(TimeAttackScreen::kBombX, DeskStage::kDeskTop + TimeBomb::kRadius, TimeAttackScreen::kBombZ));
    EXPECT_LT(glm::distance(bomb->GetTransform().Position(), lying), 1e-6f) << "resting on the desk";
    EXPECT_TRUE(bomb->GetComponent<engine::AudioSource>()->IsPlaying()) << "ticking";

    // 150 frames of 0.02 s are the three seconds that come off the clock.
    Step(150, 0.02);
    Tap("Done Button");
    // 40 s less the start's frame and three seconds; the tap ends the run before its frame.
    EXPECT_EQ(Shown("Record Text"), "36.98\"");
    EXPECT_TRUE(Shows("Your Record Scene"));
    EXPECT_TRUE(Effect());
    EXPECT_FALSE(Shows("Bomb"));
    EXPECT_FALSE(Shows("Explosion"));
}

TEST_F(TimeAttackScreenTest, TimeOverExplodesTheBombAndShakesTheCameraWhileTheOrbitRests)
{
    // Taken before the run with the camera at rest, so the later distances measure the shake
    // alone.
    const Vec3 still = CameraAt();
    Tap("Start Button");
    // Copied while the run lasts, because it is compared after the bomb has blown up.
    const Vec3 bombAt = game->Bomb()->GetTransform().Position();
    // At most 400 frames of 0.1 s, or 40 s. The loop stops on the frame that ends the run, while
    // the bang still sounds; the cap keeps a run that never ends from hanging the test.
    for (int frame = 0; frame < 400 && game->OnPlay(); ++frame)
        Step(1, 0.1);
    ASSERT_FALSE(game->OnPlay());
    EXPECT_TRUE(Shows("Time Over Scene"));
    EXPECT_FALSE(Effect()) << "the run left the softening off";
    ASSERT_TRUE(Shows("Explosion"));
    EXPECT_EQ(world.Find("Explosion")->GetTransform().Position(), bombAt);
    EXPECT_TRUE(world.Find("Time Over Scene")->GetComponent<engine::AudioSource>()->IsPlaying()) << "the bang";

    Step(2, 0.05);
    EXPECT_GT(glm::distance(CameraAt(), still), DrivingRig::kScale.Of(1.0f)) << "shaking";
    EXPECT_FALSE(orbit->Enabled());
    Step(40, 0.05);
    EXPECT_FALSE(camera->GetComponent<engine::Animator>()->IsPlaying());
    // The orbit is still disabled although the shake is over, so this call must not move the
    // camera.
    orbit->Rotate(0.5f, 0);
    EXPECT_LT(glm::distance(CameraAt(), still), 1e-6f) << "the shake ends where it began; the orbit did not turn";

    // Back at the intro the orbit works again, and the camera must not jump: the turn asked for
    // above may not show up late.
    Tap("Intro Button");
    EXPECT_TRUE(orbit->Enabled());
    EXPECT_TRUE(Effect());
    EXPECT_LT(glm::distance(CameraAt(), still), 1e-6f);
}

} // namespace
} // namespace kelo

/*
 * Puts the time attack together from parts that other classes build: the panels, the driving rig
 * with its camera, the scene controller and the game. Build creates them in an order in which each
 * step can use the results of those before it, and passes the references on to
 * TimeAttackSceneController and TimeAttackMain. The clicks are bound only after the game has
 * received its references. The camera's shake is the one piece made here from scratch, as an
 * animation clip computed from a few constants.
 */
#include "App/Screens/TimeAttackScreen.h"

#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/DrivingRig.h"
#include "App/Screens/Parts/EffectTemplates.h"
#include "App/Screens/Parts/TimeBomb.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Screens/TimeAttackPanels.h"
#include "Engine/Core/Animator.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Core/World.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackSceneController.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/Controls/ViewFraming.h"
#include "Scripts/UI/BLEUIController.h"

namespace kelo {
namespace {

constexpr WorldScale kScale = DrivingRig::kScale;
constexpr float kDeskTop = DeskStage::kDeskTop;

// The camera's jolt when the bomb goes off: a few millimetres of shake and a roll, dying away
// within a second and ending where it began.
engine::AnimationClip TimeOverShake()
{
    engine::AnimationTrack shake;
    shake.property = engine::AnimatedProperty::Position;
    engine::AnimationTrack roll;
    roll.property = engine::AnimatedProperty::EulerAngles;
    // Twelve steps of 0.07 s make the clip 0.84 s long.
    constexpr int kJolts = 12;
    constexpr float kJoltSeconds = 0.07f;
    constexpr float kShakeMillimetres = 7;
    constexpr float kRollDegrees = 2.5f;
    shake.keys.push_back({0, engine::Vec3(0)});
    roll.keys.push_back({0, engine::Vec3(0)});
    // Each step swings to the other side with less strength. The first has side -1 and 11/12 of
    // the strength left: about -6.4 mm across, 3.9 mm up and a roll of -2.3 degrees at 0.07 s. The
    // eleventh, at 0.77 s, has 1/12 left.
    for (int jolt = 1; jolt < kJolts; ++jolt) {
        const float side = jolt % 2 == 0 ? 1.0f : -1.0f;
        const float left = 1 - static_cast<float>(jolt) / kJolts;
        const float time = jolt * kJoltSeconds;
        shake.keys.push_back({time, kScale.Of(engine::Vec3(side, -0.6f * side, 0) * kShakeMillimetres * left)});
        roll.keys.push_back({time, engine::Vec3(0, 0, side * kRollDegrees * left)});
    }
    // The loop stops one step short, so these keys supply the twelfth, at rest. Without them the
    // clip would end on the last small jolt and not at zero.
    shake.keys.push_back({kJolts * kJoltSeconds, engine::Vec3(0)});
    roll.keys.push_back({kJolts * kJoltSeconds, engine::Vec3(0)});
    return {"Time Over", {shake, roll}, false};
}

// Adds the camera effects to the rig's own camera object and gathers them, with the four screens,
// in one controller. Both the rig and the panels must be built already.
TimeAttackSceneController& BuildScreens(
    engine::World& world, const DrivingRig::Built& rig, const TimeAttackPanels::Built& panels)
{
    engine::GameObject& camera = rig.camera->GetGameObject();
    auto& animator = camera.AddComponent<engine::Animator>();
    animator.AddClip(TimeOverShake());
    // Off from the start, so that the jolt does not play as the screen opens.
    animator.SetEnabled(false);
    auto& screens = world.CreateObject("Scene Controller").AddComponent<TimeAttackSceneController>();
    screens.cameraAnimator = animator;
    screens.postProcessVolume = camera.AddComponent<engine::PostProcessVolume>();
    screens.postProcessLayer = camera.AddComponent<engine::PostProcessLayer>();
    screens.cameraController = rig.orbit;
    screens.userInterfaces = panels.userInterfaces;
    screens.introScene = panels.introScene;
    screens.timeOverScene = panels.timeOverScene;
    screens.yourRecordScene = panels.yourRecordScene;
    return screens;
}

} // namespace

void TimeAttackScreen::Build(engine::World& world)
{
    // Keep the returned link for the game: after an earlier screen it is that screen's, and the
    // one just created removes itself.
    BLEController& link = ScreenBasics::AddLinkAndInput(world);
    const TimeAttackPanels::Built panels = TimeAttackPanels::Build(world);
    DrivingRig::Options options;
    options.title = "Time Attack";
    const DrivingRig::Built rig = DrivingRig::Build(world, options);
    // Needs the rig's camera and the panels' screens, so it follows both.
    TimeAttackSceneController& screens = BuildScreens(world, rig, panels);
    // The driving controls belong to a run: hidden with the other screens, nothing jogs.
    rig.controls->SetParent(&panels.userInterfaces.Required(), false);
    // The view is framed beside the run's panels from the intro on.
    rig.framing->KeepClearOf(panels.userInterfaces.Required());

    // After the picker, so that it has started when the game opens it.
    auto& game = world.CreateObject("Time Attack").AddComponent<TimeAttackMain>();
    game.bleUIController = rig.picker;
    game.bLEController = link;
    game.sceneController = screens;
    // The place stays in millimetres, since the template takes the scale along with it: -120
    // stands for -0.12 in this world. Converting it here as well would apply the scale twice.
    game.bombFactory = TimeBomb::Template(kScale, {kBombX, kDeskTop, kBombZ});
    game.explosionFactory = EffectTemplates::BombExplosion();
    game.timeSetterText = panels.timeSetterText;
    game.counterText = panels.counterText;
    game.recordText = panels.recordText;
    // The game exists and holds its labels, factories and controllers by now, so its methods can
    // be given to the buttons.
    TimeAttackPanels::Bind(panels, game);
    DrivingRig::AddHelp(rig,
        "  A game: set a countdown of 30 to 300 seconds with - and +, press Start, do your task\n"
        "  with the robot and press Done before the bomb goes off.\n");
}

} // namespace kelo

/*
 * Builds the brick game's whole world and wires its parts to each other. DrivingRig::Build has to
 * run before the rest, because its robot, model, canvas, camera and controls feed the later steps.
 * The unloading place goes into the rules, the rules and BrickLoaderMain go into the panels, and
 * the panels' parts are then handed back to BrickLoaderMain and the scene controller. Bricks and
 * effects are not created here: the rules hold them as templates with a build function.
 */
#include "App/Screens/BrickLoaderScreen.h"

#include "App/RobotModel.h"
#include "App/Screens/Parts/BrickLoaderPanels.h"
#include "App/Screens/Parts/DeskStage.h"
#include "App/Screens/Parts/DrivingRig.h"
#include "App/Screens/Parts/EffectTemplates.h"
#include "App/Screens/ScreenBasics.h"
#include "App/Theme.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CylinderCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderMusicArrival.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderPlane.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderSceneController.h"
#include "Scenes/BrickLoader/Scripts/BrickUnloadingPlace.h"
#include "Scripts/Controls/ViewFraming.h"
#include "Tesk/Scripts/LuggageObject.h"

#include <cmath>
#include <memory>

namespace kelo {
namespace {

// Desk and robot dimensions come in millimetres and pass through this scale. The screen's own
// kPlace and kBrick constants are already metres and must not.
constexpr WorldScale kScale = DrivingRig::kScale;
// The table plane's trigger: a slab about the table's top that a landing brick enters.
constexpr float kPlaneTriggerThickness = 0.006f;
constexpr float kPlaceDiscThickness = 0.001f;
// Millimetres: a brick lands at almost 3 m/s, 3 cm in a physics step.
constexpr float kTableThickness = 100;

// Adds a new source at each call, so one object can carry several sounds. A caller that needs a
// particular one must keep the returned reference, as BuildPlace does.
engine::AudioSource& Sound(engine::GameObject& on, engine::AudioClip clip)
{
    auto& source = on.AddComponent<engine::AudioSource>();
    source.SetClip(std::make_shared<engine::AudioClip>(std::move(clip)));
    return source;
}

void BuildTable(engine::World& world)
{
    engine::GameObject& plane = world.CreateObject("Table Plane");
    // The slab is centred on the table's top, so its 6 mm reach 3 mm above and 3 mm below it, and
    // a brick resting on the table still overlaps it.
    plane.GetTransform().SetPosition({0, BrickLoaderScreen::TableTop(), 0});
    const float side = kScale.Of(2 * DeskStage::kDeskRadius);
    plane.AddComponent<engine::BoxCollider>(engine::Vec3 {side, kPlaneTriggerThickness, side}).SetTrigger(true);
    // This source is not handed to BrickLoaderPlane: the two share nothing here but their object.
    Sound(plane, engine::SoundSynth::LandingKnock());
    plane.AddComponent<BrickLoaderPlane>();
}

// The disc's local x scale is its diameter, as the spawn rule reads it.
BrickUnloadingPlace& BuildPlace(engine::World& world)
{
    engine::GameObject& object = world.CreateObject("Unloading Place");
    const float height = BrickLoaderScreen::kPlaceTriggerHeight;
    // Raised by half its height, 0.03 / 2 = 0.015 m, the trigger volume stands on the table
    // instead of sinking halfway into it.
    object.GetTransform().SetPosition(BrickLoaderScreen::PlaceCentre() + engine::Vec3 {0, height / 2, 0});
    object.GetTransform().SetLocalScale({BrickLoaderScreen::kPlaceDiameter, height, BrickLoaderScreen::kPlaceDiameter});
    // A unit cylinder that the object's scale brings to size: radius 0.5 * 0.06 = 0.03 m, height 1
    // * 0.03 = 0.03 m. Giving it real dimensions here would apply the size twice.
    object.AddComponent<engine::CylinderCollider>(0.5f, 1.0f).SetTrigger(true);
    auto& place = object.AddComponent<BrickUnloadingPlace>();
    place.soundOnLoaded = Sound(object, engine::SoundSynth::LoadedChime());
    place.soundOnUnloaded = Sound(object, engine::SoundSynth::UnloadedChime());

    // What is seen: a thin disc lying on the table, in the parent's unit space.
    engine::GameObject& disc = world.CreateObject("Place Disc", &object);
    // The parent scales y by 0.03, so 1 mm is 0.001 / 0.03 = 0.033 local units. The local height
    // -0.5 + 0.033 then puts the disc's origin 1 mm above the table.
    const float thickness = kPlaceDiscThickness / height;
    disc.GetTransform().SetLocalPosition({0, -0.5f + thickness, 0});
    auto& mesh = disc.AddComponent<engine::MeshRenderer>(
        engine::MeshBuilder::Cylinder(0.5f, thickness, 48), std::make_shared<engine::Material>(Theme::Accent()));
    mesh.castShadows = false;
    return place;
}

engine::Template Brick()
{
    return {"brick", [](engine::GameObject& root) {
                const float side = BrickLoaderScreen::kBrickSide;
                engine::Material clay = Theme::Body();
                clay.color = {0.72f, 0.27f, 0.18f, 1};
                root.AddComponent<engine::MeshRenderer>(
                    engine::MeshBuilder::Box(engine::Vec3(side)), std::make_shared<engine::Material>(clay));
                root.AddComponent<engine::BoxCollider>(engine::Vec3(side));
                // The solid box above carries the contacts; this larger trigger is the skin, 0.02
                // + 2 * 0.002 = 0.024 m wide, so it stands out 2 mm on each side.
                root.AddComponent<engine::BoxCollider>(engine::Vec3(side + 2 * BrickLoaderScreen::kBrickSkin))
                    .SetTrigger(true);
                root.AddComponent<engine::Rigidbody>().SetMass(BrickLoaderScreen::kBrickMass);
                root.AddComponent<LuggageObject>();
            }};
}

// The burst, with its bang played by `bang`, which outlives the short burst.
engine::Template Explosion(engine::AudioSource& bang)
{
    // The effect's own build function is copied into a new template that adds the bang. The source
    // is held by Ref and checked at each burst, so a burst without it is silent but still seen.
    engine::Template burst = EffectTemplates::BrickExplosion();
    return {
        burst.name, [build = burst.build, sound = engine::Ref<engine::AudioSource>(bang)](engine::GameObject& root) {
            build(root);
            if (engine::AudioSource* source = sound.Get())
                source->Play();
        }};
}

BrickLoaderCore& BuildRules(
    engine::World& world, const DrivingRig::Built& rig, BrickUnloadingPlace& place, const ScreenOptions& options)
{
    engine::GameObject& rules = world.CreateObject("Brick Loader Rules");
    auto& core = rules.AddComponent<BrickLoaderCore>();
    core.controller = rig.robot;
    core.unloadingPlace = place;
    core.brickFactory = Brick();
    core.explosionFactory = Explosion(Sound(rules, engine::SoundSynth::Explosion()));
    core.deleteBrickFactory = EffectTemplates::Puff();
    // The rules work in metres, so the base's 34 mm arrive as 0.034.
    core.baseRadius = kScale.Of(RobotModel::kBaseRadius);
    core.brickSide = BrickLoaderScreen::kBrickSide;
    // The right finger's pad comes first, then the left one's, in the order of RobotModel::Parts.
    core.grippers = {rig.model.fingerPads[0], rig.model.fingerPads[1]};
    core.gripperController = rig.model.gripper;
    // Without a seed in the options the core keeps its own random state; a given seed is set
    // before the core is returned.
    if (options.seed)
        core.SetSeed(*options.seed);
    return core;
}

} // namespace

float BrickLoaderScreen::TableTop()
{
    return kScale.Of(DeskStage::kDeskTop);
}

engine::Vec3 BrickLoaderScreen::PlaceCentre()
{
    // The robot's frame (x right, y ahead) lies on the world's x and z.
    const float angle = kPlaceTurntableAngle * engine::kDegToRad;
    // At 120 degrees and 0.09 m this gives x = 0.09 * -0.5 = -0.045 and z = 0.09 * 0.866 = 0.078,
    // to the left of the base and ahead of it.
    return {kPlaceDistance * std::cos(angle), TableTop(), kPlaceDistance * std::sin(angle)};
}

void BrickLoaderScreen::Build(engine::World& world, const ScreenOptions& options)
{
    ScreenBasics::AddLinkAndInput(world);
    DrivingRig::Options driving;
    driving.title = "Brick Loader";
    driving.deskThickness = kTableThickness;
    const DrivingRig::Built rig = DrivingRig::Build(world, driving);
    BuildTable(world);
    engine::GameObject& cameraObject = rig.camera->GetGameObject();
    cameraObject.AddComponent<engine::PostProcessVolume>();
    cameraObject.AddComponent<engine::PostProcessLayer>();

    // The place must exist before the rules, which keep a reference to it.
    BrickUnloadingPlace& place = BuildPlace(world);
    BrickLoaderCore& core = BuildRules(world, rig, place, options);

    engine::GameObject& game = world.CreateObject("Brick Loader");
    auto& screens = game.AddComponent<BrickLoaderSceneController>();
    auto& main = game.AddComponent<BrickLoaderMain>();
    auto& music = game.AddComponent<engine::AudioSource>();
    // No clip is set here. The source is passed on as main.audioSource, while
    // BrickLoaderMusicArrival is given main.
    music.SetLoop(true);
    music.SetVolume(0.6f);
    game.AddComponent<BrickLoaderMusicArrival>().main = main;

    // The panels need both main and core, so those two are created first and receive their
    // references to the panels' parts only afterwards.
    const BrickLoaderPanels::Built panels = BrickLoaderPanels::Build(rig.canvas.Required(), main, core);
    screens.mainCamera = rig.camera;
    screens.userInterfaces = panels.userInterfaces;
    screens.introScene = panels.introScene;
    screens.gameoverScene = panels.gameoverScene;
    main.sceneController = screens;
    main.lifeController = panels.lifeIcons;
    main.progressBar = panels.timeBar;
    main.brickLoaderCore = core;
    main.levelText = panels.levelText;
    main.currentScore = panels.scoreText;
    main.highScore = panels.highScoreText;
    main.audioSource = music;
    // The driving controls belong to play.
    panels.userInterfaces->SetActive(false);
    // As a child of the inactive userInterfaces object the controls are hidden with it, and they
    // appear once that object is activated.
    rig.controls->SetParent(&panels.userInterfaces.Required(), false);
    // The view is framed beside the game's panels from the intro on, as in play.
    rig.framing->KeepClearOf(panels.userInterfaces.Required());
    DrivingRig::AddHelp(rig,
        "  A game: a brick drops onto the table; grip it and set it on the orange disc before the\n"
        "  time bar runs out. Every brick put there raises the level and speeds up the next one.\n");
}

} // namespace kelo

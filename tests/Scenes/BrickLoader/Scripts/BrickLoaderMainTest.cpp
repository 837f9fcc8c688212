/*
 * Runs the game's main component with its real rules, screens, life icons, time bar, labels and
 * music, and checks what a player would see and hear. Build makes the whole scene under one root
 * and steps it, which leaves the intro on show. A test then starts a game, loads bricks by calling
 * the place's handler and lets the timer run out, stepping so that the display can follow. It
 * reads the result from objects found by name, from label texts and from the audio source.
 * Settings are kept in a temporary file that outlives a rebuild, so a stored best carries over to
 * the next scene.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SoundSynth.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/Core/Settings.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderLifeController.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderProgressBar.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderSceneController.h"
#include "Scenes/BrickLoader/Scripts/BrickUnloadingPlace.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Support/EngineFixture.h"
#include "tests/Support/TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using engine::GameObject;

// The shell over the real rules, without physics: bricks enter and leave the place by hand and
// the timer runs out with half-second frames.
class BrickLoaderMainTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        world.GetTime().SetMaximumDeltaTime(1);
        Build();
    }

    // Everything under one object, so that a case can start again on a fresh game.
    void Build()
    {
        if (GameObject* previous = scene.Get())
            world.Destroy(*previous);
        // Lets the old scene's destruction take place before objects with the same names are made,
        // as the helpers look things up by name.
        Step();
        GameObject& root = world.CreateObject("Scene");
        scene = root;
        // Without a parent the object goes under the root, so destroying the root clears all that
        // Build made.
        const auto make = [&](const std::string& name, GameObject* parent = nullptr) -> GameObject& {
            return world.CreateObject(name, parent != nullptr ? parent : &root);
        };
        auto& robot = make("Robot").AddComponent<QuarnController>();
        GameObject& placeObject = make("Place");
        placeObject.GetTransform().SetPosition({0.05f, 0, 0.08f});
        placeObject.GetTransform().SetLocalScale({0.04f, 0.002f, 0.04f});
        place = &placeObject.AddComponent<BrickUnloadingPlace>();
        core = &make("Rules").AddComponent<BrickLoaderCore>();
        core->controller = robot;
        core->unloadingPlace = *place;
        // Bare objects are enough as bricks, because the tests hand them to the place directly and
        // no gripper takes part.
        core->brickFactory = {"Brick", [](GameObject&) {}};
        core->SetSeed(3);

        camera = &make("Main Camera").AddComponent<engine::Camera>();
        camera->GetGameObject().AddComponent<engine::PostProcessVolume>();
        camera->GetGameObject().AddComponent<engine::PostProcessLayer>();
        auto& screens = make("Screens").AddComponent<BrickLoaderSceneController>();
        screens.mainCamera = *camera;
        GameObject& ui = make("User Interfaces");
        screens.userInterfaces = ui;
        screens.introScene = make("Intro Scene");
        GameObject& gameover = make("Gameover Scene");
        // Must come before the two labels below: the ending writes the score into the first label
        // it finds under this screen.
        make("Score", &gameover).AddComponent<engine::Text>();
        make(BrickLoaderSceneController::kNewRecord, &gameover).AddComponent<engine::Text>();
        make(BrickLoaderSceneController::kGameOver, &gameover).AddComponent<engine::Text>();
        screens.gameoverScene = gameover;

        lives = &make("Life Icons", &ui).AddComponent<BrickLoaderLifeController>();
        // Each icon gets a child for its full look, and FullIcons reads whether that child is
        // active.
        lives->lifeIconFactory = {"Life Icon",
            [](GameObject& icon) { icon.GetWorld().CreateObject(BrickLoaderLifeController::kFullPart, &icon); }};
        GameObject& bar = make("Time Bar", &ui);
        // The width of 200 is also how far the bar slides by the time the timer is spent.
        engine::RectTransform::Of(bar).SetSizeDelta({200, 20});

        main = &make("Game").AddComponent<BrickLoaderMain>();
        main->sceneController = screens;
        main->lifeController = *lives;
        main->progressBar = bar.AddComponent<BrickLoaderProgressBar>();
        main->brickLoaderCore = *core;
        main->levelText = make("Level Text", &ui).AddComponent<engine::Text>();
        main->currentScore = make("Score Text", &ui).AddComponent<engine::Text>();
        main->highScore = make("High Score Text", &ui).AddComponent<engine::Text>();
        music = &main->GetGameObject().AddComponent<engine::AudioSource>();
        main->audioSource = *music;
        main->bgms = {Track()};
        Step();
    }

    // A distinct clip per track, told apart by its pointer.
    static std::shared_ptr<const engine::AudioClip> Track()
    {
        return std::make_shared<engine::AudioClip>(engine::SoundSynth::LandingKnock());
    }
    // Needs a running game. The entry levels up and makes a new current brick, and the step gives
    // the labels a frame to show it.
    void LoadCurrentBrick()
    {
        place->OnTriggerEnter(*core->CurrentBrick());
        Step();
    }
    // A level 1 game ends after 181 of these frames and higher levels end sooner, so the limit of
    // 10000 just keeps a timer that never ends from hanging the test. The last step lets the
    // screens settle.
    void RunOutOfTime()
    {
        for (int frame = 0; frame < 10000 && core->OnPlay(); ++frame)
            Step(1, 0.5);
        ASSERT_FALSE(core->OnPlay());
        Step();
    }
    // An object that isn't found counts as not shown. An active object under a hidden parent isn't
    // shown either.
    bool Shown(const std::string& name) const
    {
        const GameObject* object = world.Find(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Shown or not.
    std::string TextOf(const std::string& name) const
    {
        // The true includes inactive labels, which the tests need to read the play screen's texts
        // after game over.
        for (const engine::Text* label : scene->GetComponentsInChildren<engine::Text>(true))
            if (label->GetGameObject().Name() == name)
                return label->GetText();
        ADD_FAILURE() << "no label " << name;
        return {};
    }
    bool EffectsOn() const
    {
        // Asks the layer which volume it uses, so the answer covers the layer and the volume
        // together.
        return camera->GetGameObject().GetComponent<engine::PostProcessLayer>()->ActiveVolume() != nullptr;
    }
    std::vector<bool> FullIcons() const
    {
        std::vector<bool> full;
        // Skips icons waiting to be destroyed, so those replaced at a new game don't count beside
        // the new ones.
        for (const GameObject* icon : lives->GetGameObject().Children())
            if (!icon->IsPendingDestroy())
                full.push_back(icon->Find(BrickLoaderLifeController::kFullPart)->ActiveSelf());
        return full;
    }

    // Empty until the first Build, which therefore has nothing to destroy.
    engine::Ref<GameObject> scene;
    testing_support::TempDir dir;
    engine::Settings store {dir / "settings.json"};
    engine::Connection storeInstalled = world.Systems().settings.Install(store);
    engine::AudioSystem audio {world};
    BrickUnloadingPlace* place = nullptr;
    BrickLoaderCore* core = nullptr;
    engine::Camera* camera = nullptr;
    BrickLoaderLifeController* lives = nullptr;
    BrickLoaderMain* main = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(BrickLoaderMainTest, TheScreensFollowTheGameAndTheLastGameStaysOnShowAfterIt)
{
    EXPECT_TRUE(Shown("Intro Scene"));
    EXPECT_FALSE(Shown("User Interfaces"));
    EXPECT_TRUE(EffectsOn());

    main->StartGame();
    Step();
    EXPECT_TRUE(Shown("User Interfaces"));
    EXPECT_FALSE(Shown("Intro Scene"));
    EXPECT_FALSE(EffectsOn());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(TextOf("Level Text"), "Lv.1");
    // Taken one frame into the game, with the timer still almost full, as the point from which the
    // slide is measured.
    const float fullBarX = main->progressBar->GetGameObject().GetTransform().LocalPosition().x;
    LoadCurrentBrick();
    LoadCurrentBrick();
    EXPECT_EQ(TextOf("Level Text"), "Lv.3");
    EXPECT_EQ(TextOf("Score Text"), "20");

    RunOutOfTime();
    EXPECT_TRUE(Shown("Gameover Scene"));
    EXPECT_FALSE(Shown("User Interfaces"));
    EXPECT_TRUE(EffectsOn());
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(TextOf("Score"), "20");
    // The last game's values, the spent timer's bar included, until the next game.
    Step(10);
    EXPECT_EQ(TextOf("Level Text"), "Lv.3");
    EXPECT_EQ(TextOf("Score Text"), "20");
    EXPECT_EQ(TextOf("High Score Text"), "20");
    // A spent timer is at zero or just below, which puts the bar at least its full width of 200 to
    // the left.
    EXPECT_LE(main->progressBar->GetGameObject().GetTransform().LocalPosition().x, fullBarX - 200);

    main->Intro();
    Step();
    EXPECT_TRUE(Shown("Intro Scene"));
    EXPECT_FALSE(Shown("Gameover Scene"));
}

TEST_F(BrickLoaderMainTest, ANewRecordIsAPositiveScoreEqualToTheHighScoreAtTheEnd)
{
    // A loaded brick gives 10 points and a knocked-out one takes 10 back. Equality alone isn't
    // enough, as 0 equals an empty best of 0 and is no record. In the last row three bricks store
    // 30, one falls out, and the final 20 no longer matches.
    struct Case {
        const char* name;
        int storedHighScore;
        int bricksLoaded;
        int bricksKnockedOut;
        bool newRecord;
        int storedAfter;
    } const cases[] = {
        {"nothing scored on an empty store", 0, 0, 0, false, 0},
        {"a first score", 0, 2, 0, true, 20},
        {"a tie with the stored best", 10, 1, 0, true, 10},
        {"below the stored best", 30, 1, 0, false, 30},
        {"a best of 30 that fell to 20", 0, 3, 1, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before Build because the rules read the best score when they start.
        store.SetInt(BrickLoaderCore::kHighScoreKey, c.storedHighScore);
        Build();
        main->StartGame();
        Step();
        std::vector<GameObject*> loaded;
        for (int i = 0; i < c.bricksLoaded; ++i) {
            // Kept before the entry, since the level-up makes another brick the current one.
            loaded.push_back(core->CurrentBrick());
            LoadCurrentBrick();
        }
        for (int i = 0; i < c.bricksKnockedOut; ++i)
            place->OnTriggerExit(*loaded[i]);
        RunOutOfTime();
        EXPECT_EQ(Shown(BrickLoaderSceneController::kNewRecord), c.newRecord);
        EXPECT_EQ(Shown(BrickLoaderSceneController::kGameOver), !c.newRecord);
        // The fallback of -1 can't be mistaken for a stored 0.
        EXPECT_EQ(store.GetInt(BrickLoaderCore::kHighScoreKey, -1), c.storedAfter);
    }
}

TEST_F(BrickLoaderMainTest, EveryGameShowsFiveIconsWithOnlyTheLivesLeftDrawnFull)
{
    // The second game shows that the icons are filled again and don't add up to ten.
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        main->StartGame();
        Step();
        // Five here is the number of icons, not of lives left: the rules give one life, so just
        // the first icon is full.
        EXPECT_EQ(lives->LifeRemain(), 5);
        EXPECT_EQ(FullIcons(), (std::vector<bool> {true, false, false, false, false}));
        RunOutOfTime();
        EXPECT_EQ(FullIcons(), std::vector<bool>(5, false));
    }
    // The controller's count is still five after the time-out emptied the icons, so one removal
    // leaves four.
    lives->RemoveLife();
    Step();
    EXPECT_EQ(lives->LifeRemain(), 4);
}

TEST_F(BrickLoaderMainTest, TheNextTrackRotatesTheListAndPlaysAtOnceOnAnyScreen)
{
    const auto a = Track(), b = Track(), c = Track();
    main->bgms = {a, b, c};
    // No game has been started, so this also covers a track change on the intro.
    main->ChangeBgm();
    EXPECT_EQ(main->bgms, (std::vector {b, c, a}));
    EXPECT_EQ(music->Clip(), b);
    EXPECT_TRUE(music->IsPlaying());

    main->bgms = {a};
    // The source is still playing from the change above. It is stopped so that a restart by a list
    // of one would be noticed.
    music->Stop();
    main->ChangeBgm();
    EXPECT_EQ(main->bgms, std::vector {a});
    EXPECT_FALSE(music->IsPlaying());
}

// The tracks are made aside and may come after the start: a running game gets its music at once.
TEST_F(BrickLoaderMainTest, TracksThatArriveLaterPlayOnlyWhileAGameRuns)
{
    // The function in each row brings the shell to the state in which the tracks arrive.
    const struct {
        const char* when;
        std::function<void()> before;
        bool playing;
    } cases[] = {
        {"on the intro", [] {}, false},
        {"during a game", [this] { main->StartGame(); }, true},
        {"after game over",
            [this] {
                main->StartGame();
                RunOutOfTime();
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The rows share one scene, so music and screen are reset before each.
        music->Stop();
        main->Intro();
        c.before();
        const auto a = Track(), b = Track();
        main->SetBgms({a, b});
        // The first track becomes the source's clip in every row, even where it doesn't play yet.
        EXPECT_EQ(music->Clip(), a);
        EXPECT_EQ(music->IsPlaying(), c.playing);
    }
}

} // namespace
} // namespace kelo

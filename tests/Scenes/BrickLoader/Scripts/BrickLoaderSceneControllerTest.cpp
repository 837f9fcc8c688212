/*
 * Switches between the intro, play and ending screens and checks which objects are active, whether
 * the camera's effect is on and what the ending says. The fixture builds the screens with their
 * labels, hands them to the controller and then steps once. Tests call the show methods directly
 * and pass in the score and the record flag, so no game rules take part.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderSceneController.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/UI/Text.h"
#include "tests/Support/EngineFixture.h"

#include <functional>
#include <string>

namespace kelo {
namespace {

using engine::GameObject;

class BrickLoaderSceneControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        GameObject& cameraObject = world.CreateObject("Main Camera");
        screens.mainCamera = cameraObject.AddComponent<engine::Camera>();
        volume = &cameraObject.AddComponent<engine::PostProcessVolume>();
        layer = &cameraObject.AddComponent<engine::PostProcessLayer>();
        screens.userInterfaces = world.CreateObject("User Interfaces");
        screens.introScene = world.CreateObject("Intro Scene");
        GameObject& gameover = world.CreateObject("Gameover Scene");
        // The score's label sits in a frame: the first label below the screen, however deep.
        GameObject& frame = world.CreateObject("Score Frame", &gameover);
        score = &world.CreateObject("Score", &frame).AddComponent<engine::Text>();
        world.CreateObject(BrickLoaderSceneController::kNewRecord, &gameover)
            .AddComponent<engine::Text>()
            .SetText("New record!");
        world.CreateObject(BrickLoaderSceneController::kGameOver, &gameover)
            .AddComponent<engine::Text>()
            .SetText("Game over");
        screens.gameoverScene = gameover;
        Step();
    }

    bool Shown(const engine::Ref<GameObject>& object) const { return object->ActiveSelf(); }
    // Reads the label's own flag, so the answer doesn't depend on whether the ending screen itself
    // is on show.
    bool ShownChild(const char* name) const { return screens.gameoverScene->Find(name)->ActiveSelf(); }

    // Created while the fixture is constructed, so SetUp can already fill in its references.
    BrickLoaderSceneController& screens = world.CreateObject("Screens").AddComponent<BrickLoaderSceneController>();
    engine::PostProcessVolume* volume = nullptr;
    engine::PostProcessLayer* layer = nullptr;
    engine::Text* score = nullptr;
};

TEST_F(BrickLoaderSceneControllerTest, EachScreenShowsItselfAloneAndTheEffectIsOnBehindMenusOnly)
{
    // The rows run in order on one controller, each starting from the screen before it. Play comes
    // twice, so that it is entered from the intro and from the ending, and has to hide both.
    struct Case {
        const char* name;
        std::function<void(BrickLoaderSceneController&)> show;
        bool effects, ui, intro, gameover;
    } const cases[] = {
        {"intro", [](auto& s) { s.ShowIntroScene(); }, true, false, true, false},
        {"play", [](auto& s) { s.ShowMainScene(); }, false, true, false, false},
        {"game over", [](auto& s) { s.ShowEndingScene(0, false); }, true, false, false, true},
        {"play again", [](auto& s) { s.ShowMainScene(); }, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(screens);
        Step();
        EXPECT_EQ(volume->Enabled(), c.effects);
        EXPECT_EQ(layer->Enabled(), c.effects);
        // Checked beside the two flags because it tells what the layer really applies: a volume on
        // menus, none during play.
        EXPECT_EQ(layer->ActiveVolume() != nullptr, c.effects);
        EXPECT_EQ(Shown(screens.userInterfaces), c.ui);
        EXPECT_EQ(Shown(screens.introScene), c.intro);
        EXPECT_EQ(Shown(screens.gameoverScene), c.gameover);
    }
}

TEST_F(BrickLoaderSceneControllerTest, TheEndingWritesTheScoreAndSaysNewRecordOrGameOver)
{
    screens.ShowEndingScene(40, true);
    EXPECT_EQ(score->GetText(), "40");
    EXPECT_TRUE(ShownChild(BrickLoaderSceneController::kNewRecord));
    EXPECT_FALSE(ShownChild(BrickLoaderSceneController::kGameOver));

    // The second ending follows the first without a screen between, so it has to hide the record
    // label again as well as show the other. A score of 0 is written out as "0", not left blank.
    screens.ShowEndingScene(0, false);
    EXPECT_EQ(score->GetText(), "0");
    EXPECT_FALSE(ShownChild(BrickLoaderSceneController::kNewRecord));
    EXPECT_TRUE(ShownChild(BrickLoaderSceneController::kGameOver));
}

} // namespace
} // namespace kelo

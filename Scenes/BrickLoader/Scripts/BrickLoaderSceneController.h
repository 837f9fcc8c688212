#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
}

namespace kelo {

// Shows one of the brick loader's screens: the intro, the play screen's controls or the game
// over. The camera's picture is softened behind the intro and the game over, sharp in play.
class BrickLoaderSceneController : public engine::Component {
public:
    // Both are looked for on the game-over screen's direct children.
    static constexpr const char* kNewRecord = "NewRecord";
    static constexpr const char* kGameOver = "GameOver";

    // Required: carries the post-processing volume and layer (either may be missing).
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> userInterfaces;
    engine::Ref<engine::GameObject> introScene;
    engine::Ref<engine::GameObject> gameoverScene;

    void ShowIntroScene();
    void ShowMainScene();
    // Writes `score` into the game-over screen's first label and says either new record or
    // game over.
    void ShowEndingScene(int score, bool newRecored);

private:
    void Show(bool effects, bool ui, bool intro, bool gameover);
};

} // namespace kelo

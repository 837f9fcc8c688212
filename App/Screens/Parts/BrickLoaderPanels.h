#pragma once

#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace kelo {

class BrickLoaderCore;
class BrickLoaderLifeController;
class BrickLoaderMain;
class BrickLoaderProgressBar;

// The brick loader's screens on `canvas`: "User Interfaces" (the play screen: level, score and
// best score, the masked time bar, the life icons, the reload and next-track buttons),
// "Intro Scene" and "Gameover Scene" (with "NewRecord" and "GameOver"), their buttons bound
// to `main` and `core`. All three start shown; the scene controller picks one.
class BrickLoaderPanels {
public:
    static constexpr float kIconSide = 26;
    static constexpr float kIconSpacing = 6;

    struct Built {
        engine::Ref<engine::GameObject> userInterfaces;
        engine::Ref<engine::GameObject> introScene;
        engine::Ref<engine::GameObject> gameoverScene;
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::Text> scoreText;
        engine::Ref<engine::Text> highScoreText;
        engine::Ref<BrickLoaderLifeController> lifeIcons;
        engine::Ref<BrickLoaderProgressBar> timeBar;
    };

    static Built Build(engine::GameObject& canvas, BrickLoaderMain& main, BrickLoaderCore& core);

private:
    static void BuildScorePanel(engine::GameObject& parent, Built& built);
    static void BuildPlayButtons(engine::GameObject& parent, BrickLoaderMain& main, BrickLoaderCore& core);
    static engine::GameObject& BuildIntro(engine::GameObject& canvas, BrickLoaderMain& main);
    static engine::GameObject& BuildGameover(engine::GameObject& canvas, BrickLoaderMain& main);
};

} // namespace kelo

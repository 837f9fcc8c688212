/*
 * Ties the game rules to the screens, labels, life icons and music. Start subscribes to the core's
 * events and opens the intro, and StartGame switches to the main screen and starts a game. While
 * it runs, Update copies the core's values to the display each frame, so the core never needs to
 * know about the display. The core's game-over event leads to GameOver, which stops the music and
 * shows the ending with the score.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderMain.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Bind.h"
#include "Engine/UI/Text.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderLifeController.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderProgressBar.h"
#include "Scenes/BrickLoader/Scripts/BrickLoaderSceneController.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kelo {
namespace {

// A label that is not set is skipped.
void Write(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* shown = label.Get())
        shown->SetText(text);
}

} // namespace

void BrickLoaderMain::Start()
{
    // Only selects the track; playback waits for StartGame.
    if (engine::AudioSource* music = audioSource.Get(); music != nullptr && !bgms.empty())
        music->SetClip(bgms.front());
    BrickLoaderCore& core = brickLoaderCore.Required();
    _subscriptions.push_back(
        core.OnLifeLosted().Subscribe(engine::Bind(*this, &BrickLoaderMain::BrickLoaderCore_OnLifeLosted)));
    _subscriptions.push_back(
        core.OnGameover().Subscribe(engine::Bind(*this, &BrickLoaderMain::BrickLoaderCore_OnGameover)));
    sceneController.Required().ShowIntroScene();
}

void BrickLoaderMain::Update()
{
    const BrickLoaderCore& core = brickLoaderCore.Required();
    progressBar.Required().SetProgress(core.TimeRemain());
    // Read from the core each frame, so freshly made icons are brought in line with the lives left
    // without a call from StartGame.
    lifeController.Required().ShowFull(core.LifeRemain());
    Write(levelText, kLevelPrefix + std::to_string(core.Level()));
    Write(currentScore, std::to_string(core.CurrentScore()));
    Write(highScore, std::to_string(core.HighScore()));
}

void BrickLoaderMain::Intro()
{
    sceneController.Required().ShowIntroScene();
}

void BrickLoaderMain::StartGame()
{
    _gameRunning = true;
    if (engine::AudioSource* music = audioSource.Get())
        music->Play();
    sceneController.Required().ShowMainScene();
    lifeController.Required().Initialize();
    brickLoaderCore.Required().StartNewGame();
}

void BrickLoaderMain::GameOver()
{
    _gameRunning = false;
    if (engine::AudioSource* music = audioSource.Get())
        music->Stop();
    const BrickLoaderCore& core = brickLoaderCore.Required();
    const int score = core.CurrentScore();
    // The core lifts the best score as soon as it is passed, so a record shows up as equality, and
    // so does a tie. If the best is 60 and a brick was taken out again, 50 is no record. Zero is
    // excluded because it would equal an initial best of 0.
    const bool newRecored = score == core.HighScore() && score > 0;
    sceneController.Required().ShowEndingScene(score, newRecored);
}

void BrickLoaderMain::SetBgms(std::vector<std::shared_ptr<const engine::AudioClip>> tracks)
{
    bgms = std::move(tracks);
    engine::AudioSource* music = audioSource.Get();
    // An empty list is stored, but the source keeps its present clip.
    if (music == nullptr || bgms.empty())
        return;
    music->SetClip(bgms.front());
    // During a game the new clip has to be started here; otherwise StartGame does it.
    if (_gameRunning)
        music->Play();
}

void BrickLoaderMain::ChangeBgm()
{
    if (bgms.size() < 2)
        return;
    // The front entry is the current track: A, B, C becomes B, C, A, so repeated calls go round
    // the whole list.
    std::rotate(bgms.begin(), bgms.begin() + 1, bgms.end());
    if (engine::AudioSource* music = audioSource.Get()) {
        music->Stop();
        music->SetClip(bgms.front());
        music->Play();
    }
}

void BrickLoaderMain::BrickLoaderCore_OnLifeLosted()
{
    lifeController.Required().RemoveLife();
}

void BrickLoaderMain::BrickLoaderCore_OnGameover()
{
    GameOver();
}

} // namespace kelo

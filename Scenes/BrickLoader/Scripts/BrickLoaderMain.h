#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Text;
} // namespace engine

namespace kelo {

class BrickLoaderCore;
class BrickLoaderLifeController;
class BrickLoaderProgressBar;
class BrickLoaderSceneController;

// The brick loader's shell: starts and ends games on the rules, keeps the level, score, high
// score, time bar and life icons up to date, and plays the music, one track per game, with a
// control to go to the next track.
class BrickLoaderMain : public engine::Component {
public:
    static constexpr const char* kLevelPrefix = "Lv.";

    // Required.
    engine::Ref<BrickLoaderSceneController> sceneController;
    engine::Ref<BrickLoaderLifeController> lifeController;
    engine::Ref<BrickLoaderProgressBar> progressBar;
    engine::Ref<BrickLoaderCore> brickLoaderCore;
    // Optional labels.
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> currentScore;
    engine::Ref<engine::Text> highScore;
    // Optional: the music player. The first track is the current one.
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> bgms;

    void Intro();
    void StartGame();
    void GameOver();
    // The next track, at once, on any screen.
    void ChangeBgm();
    // Tracks that arrive after the start: the first becomes the player's clip, playing at once
    // when a game runs.
    void SetBgms(std::vector<std::shared_ptr<const engine::AudioClip>> tracks);
    void BrickLoaderCore_OnLifeLosted();
    void BrickLoaderCore_OnGameover();

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Connection> _subscriptions;
    // From a game's start to its end: music belongs to a running game.
    bool _gameRunning = false;
};

} // namespace kelo

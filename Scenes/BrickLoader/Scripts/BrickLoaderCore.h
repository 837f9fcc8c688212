#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace engine {
class Settings;
}

namespace kelo {

class BrickUnloadingPlace;
class GripperController;
class QuarnController;

// The rules of the brick loader: a timer per brick, bricks dropped near the robot, 10 points
// for every brick lying in the unloading place, a level (and a faster timer) for each brick
// put there the first time, one life, and the best score kept in the stored settings.
class BrickLoaderCore : public engine::Component {
public:
    using EventOccured = std::function<void()>;

    // Fraction of the timer used per second at level 1 (about 90 s per brick).
    static constexpr float TIME_SPEED = 0.0111f;
    static constexpr float kLevelSpeedUp = 1.25f;
    static constexpr int kLives = 1;
    static constexpr int kPointsPerBrick = 10;
    static constexpr const char* kHighScoreKey = "HighScore";
    // Where bricks are dropped: a half ring around the robot's base, in metres.
    static constexpr float kSpawnRadiusMin = 0.03f;
    static constexpr float kSpawnRadiusMax = 0.14f;
    static constexpr float kSpawnOffsetX = -0.016f;
    static constexpr float kSpawnOffsetZ = 0.016f;
    static constexpr float kSpawnHeight = 0.3f;
    // Bricks never start on the place or this close to its rim.
    static constexpr float kPlaceClearance = 0.008f;
    // A place or a base covering the whole spawn ring is a layout error, reported instead of a
    // hang.
    static constexpr int kMaxSpawnDraws = 10000;
    static constexpr float kExplosionScale = 0.01f;
    static constexpr float kReplacedScale = 0.001f;

    // Required: the robot put back into its initial pose at each new game.
    engine::Ref<QuarnController> controller;
    // Required: the place it scores on; its local x scale is its diameter.
    engine::Ref<BrickUnloadingPlace> unloadingPlace;
    // Required: the brick, a payload (LuggageObject) with a body.
    engine::Template brickFactory;
    // Optional effects (empty: none shown).
    engine::Template explosionFactory;
    engine::Template deleteBrickFactory;
    // The robot's base stands at the world origin on the table: a brick is never dropped on it
    // (its radius plus half a brick), nor where the tip cannot reach the brick's middle with
    // every axis inside the controller's table. Sizes in metres, layout settings.
    float baseRadius = 0;
    float brickSide = 0;
    // Handed to each brick's payload component.
    std::vector<engine::Ref<engine::GameObject>> grippers;
    engine::Ref<GripperController> gripperController;

    int LifeRemain() const { return _lifeRemain; }
    float TimeRemain() const { return _timeRemain; }
    int Level() const { return _level; }
    int CurrentScore() const { return _currentScore; }
    int HighScore() const { return _highScore; }
    bool OnPlay() const { return _onPlay; }
    // The brick the timer runs for; null before the first game and after its time-out.
    engine::GameObject* CurrentBrick() const { return _currentBrick.Get(); }

    // A life was lost and the game goes on.
    engine::EventSink<> OnLifeLosted() { return _onLifeLosted; }
    // The last life was lost.
    engine::EventSink<> OnGameover() { return _onGameover; }

    // Fixes the sequence of spawn spots, so that a run can be repeated.
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }

    void StartNewGame();
    // A fresh brick at a new spot in place of the current one; timer, score and level stay.
    // Only while a game runs.
    void ReloadBrick();
    void UnloadingPlace_OnLoaded(engine::GameObject& obj);
    void UnloadingPlace_OnUnloaded(engine::GameObject& obj);
    void NextLevel();
    void CreateBrick();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 SpawnSpot();
    // Clear of the base, and the arm can grip a brick lying there.
    bool WithinReach(float x, float z) const;
    void ShowEffect(const engine::Template& effect, engine::Vec3 position, float scale);
    void KeepHighScore();
    engine::Settings* Store() const;

    bool _onPlay = false;
    int _lifeRemain = kLives;
    float _timeRemain = 1;
    int _level = 1;
    int _currentScore = 0;
    int _highScore = 0;
    float _timeSpeed = TIME_SPEED;
    std::vector<engine::Ref<engine::GameObject>> _loadedBricks;
    std::vector<engine::Ref<engine::GameObject>> _bricks;
    engine::Ref<engine::GameObject> _currentBrick;
    std::mt19937 _random {std::random_device {}()};
    std::vector<engine::Connection> _subscriptions;
    engine::Event<> _onLifeLosted {"OnLifeLosted"};
    engine::Event<> _onGameover {"OnGameover"};
};

} // namespace kelo

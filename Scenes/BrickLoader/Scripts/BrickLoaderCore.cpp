/*
 * Runs a game of dropping bricks near the arm and scoring their delivery. StartNewGame clears the
 * previous game and makes the first brick; from then on Update drains the timer, while the
 * unloading place's two events, subscribed to in Start, move the score. The paths that need
 * another brick meet in CreateBrick, which asks SpawnSpot for a random position that WithinReach
 * accepts. _onPlay gates Update and ReloadBrick.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderCore.h"

#include "Engine/Core/Bind.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Scenes/BrickLoader/Scripts/BrickName.h"
#include "Scenes/BrickLoader/Scripts/BrickUnloadingPlace.h"
#include "Scripts/ArmKinematics.h"
#include "Tesk/Scripts/LuggageObject.h"
#include "Tesk/Scripts/QuarnController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelo {

void BrickLoaderCore::Start()
{
    if (const engine::Settings* store = Store())
        _highScore = store->GetInt(kHighScoreKey, 0);
    BrickUnloadingPlace& place = unloadingPlace.Required();
    _subscriptions.push_back(
        place.OnLoaded().Subscribe(engine::Bind(*this, &BrickLoaderCore::UnloadingPlace_OnLoaded)));
    _subscriptions.push_back(
        place.OnUnloaded().Subscribe(engine::Bind(*this, &BrickLoaderCore::UnloadingPlace_OnUnloaded)));
}

engine::Settings* BrickLoaderCore::Store() const
{
    return GetWorld().Systems().settings.Get();
}

void BrickLoaderCore::StartNewGame()
{
    _onPlay = true;
    _lifeRemain = kLives;
    _timeRemain = 1;
    _level = 1;
    _currentScore = 0;
    _timeSpeed = TIME_SPEED;
    // Bricks already destroyed by a time-out or a reload are still listed, but their references
    // give null and are skipped.
    for (const auto& brick : _bricks)
        if (engine::GameObject* object = brick.Get())
            GetWorld().Destroy(*object);
    _bricks.clear();
    _loadedBricks.clear();
    controller.Required().InitPose();
    CreateBrick();
}

void BrickLoaderCore::CreateBrick()
{
    if (!brickFactory)
        throw engine::MissingObjectError("BrickLoaderCore needs a brick template");
    // Found before the brick is made: if no spot turns up, SpawnSpot throws and no stray brick is
    // left in the world.
    const engine::Vec3 spot = SpawnSpot();
    engine::GameObject& brick = GetWorld().Instantiate(brickFactory);
    brick.SetName(std::string(kBrickName));
    if (auto* payload = brick.GetComponent<LuggageObject>()) {
        payload->grippers = grippers;
        payload->gripperController = gripperController;
    }
    _bricks.emplace_back(brick);
    brick.GetTransform().SetPosition(spot);
    _currentBrick = brick;
}

// Draws random points on the half ring until one is clear of the place and within reach, so the
// free area need not be computed. With a place 0.08 m wide, the distance to its centre must exceed
// 0.04 + 0.008 = 0.048 m.
engine::Vec3 BrickLoaderCore::SpawnSpot()
{
    const engine::Transform& place = unloadingPlace.Required().GetTransform();
    const engine::Vec3 centre = place.Position();
    const float keepOut = place.LocalScale().x / 2 + kPlaceClearance;
    std::uniform_real_distribution<float> angle(0, 180);
    std::uniform_real_distribution<float> radius(kSpawnRadiusMin, kSpawnRadiusMax);
    for (int draw = 0; draw < kMaxSpawnDraws; ++draw) {
        const float phi = angle(_random) * engine::kDegToRad;
        const float r = radius(_random);
        const float x = r * std::cos(phi) + kSpawnOffsetX;
        const float z = r * std::sin(phi) + kSpawnOffsetZ;
        if (std::hypot(x - centre.x, z - centre.z) > keepOut && WithinReach(x, z))
            return {x, kSpawnHeight, z};
    }
    throw engine::RangeError("the unloading place and the arm's reach leave no room to drop a brick");
}

bool BrickLoaderCore::WithinReach(float x, float z) const
{
    if (std::hypot(x, z) <= baseRadius + brickSide / 2)
        return false;
    // The world's x and z are the robot frame's x and y; the kinematics work in millimetres
    // from the bottom of the base, which stands on the table.
    constexpr double kMillimetresPerMetre = 1000;
    // The target is the middle of a brick lying on the table: a side of 0.02 m gives a height of
    // 10 mm.
    const auto solved = ArmKinematics::Inverse(ArmKinematics::kLinks, x * kMillimetresPerMetre,
        z * kMillimetresPerMetre, brickSide / 2 * kMillimetresPerMetre);
    if (!solved)
        return false;
    const QuarnController& robot = controller.Required();
    for (int axis = 0; axis < 3; ++axis) {
        const float angle = (*solved)[static_cast<std::size_t>(axis)];
        // An angle inside the axis's range comes back unchanged, so a difference means the arm
        // cannot take this pose.
        if (robot.SetInRange(axis, angle) != angle)
            return false;
    }
    return true;
}

void BrickLoaderCore::ShowEffect(const engine::Template& effect, engine::Vec3 position, float scale)
{
    if (!effect)
        return;
    engine::GameObject& shown = GetWorld().Instantiate(effect);
    shown.GetTransform().SetPosition(position);
    shown.GetTransform().SetLocalScale(engine::Vec3(scale));
}

void BrickLoaderCore::Update()
{
    // Leaving before the frame request means that an idle game asks for no further frames.
    if (!_onPlay || _lifeRemain < 1)
        return;
    // The time bar runs down every frame of a game.
    GetWorld().Frames().RequestFrame();
    _timeRemain -= GetTime().DeltaTime() * _timeSpeed;
    if (_timeRemain > 0)
        return;
    // The effect needs the brick's position, so it comes before Destroy.
    if (engine::GameObject* brick = _currentBrick.Get()) {
        ShowEffect(explosionFactory, brick->GetTransform().Position(), kExplosionScale);
        GetWorld().Destroy(*brick);
    }
    --_lifeRemain;
    if (_lifeRemain <= 0) {
        // Cleared before the event, so listeners already see OnPlay() as false. With kLives at 1
        // the first time-out ends here.
        _onPlay = false;
        _onGameover.Raise();
        return;
    }
    _onLifeLosted.Raise();
    CreateBrick();
    _timeRemain = 1;
}

void BrickLoaderCore::ReloadBrick()
{
    // A brick made outside a game would score and level up after game over.
    if (!_onPlay)
        return;
    if (engine::GameObject* brick = _currentBrick.Get()) {
        ShowEffect(deleteBrickFactory, brick->GetTransform().Position(), kReplacedScale);
        GetWorld().Destroy(*brick);
    }
    CreateBrick();
}

// Entering the place scores again on each entry, but a brick earns its level once: put in, taken
// out and put back, the first brick takes the score to 10, 0 and 10 with a single level-up. Bricks
// are told apart by object identity.
void BrickLoaderCore::UnloadingPlace_OnLoaded(engine::GameObject& obj)
{
    _currentScore += kPointsPerBrick;
    // A loaded brick put back can lift the score above the best without a level-up.
    KeepHighScore();
    const bool counted = std::any_of(
        _loadedBricks.begin(), _loadedBricks.end(), [&](const auto& brick) { return brick.Get() == &obj; });
    if (counted)
        return;
    _loadedBricks.emplace_back(obj);
    NextLevel();
}

// Takes back the points of the entry; the high score and the list of counted bricks stay as they
// are.
void BrickLoaderCore::UnloadingPlace_OnUnloaded(engine::GameObject& /*obj*/)
{
    _currentScore -= kPointsPerBrick;
}

// Refills the timer and makes it drain faster: 0.0111 * 1.25 = 0.013875 per second, so level 2
// lasts about 72 s instead of 90. The delivered brick stays in the world while a new one becomes
// current.
void BrickLoaderCore::NextLevel()
{
    _timeRemain = 1;
    ++_level;
    _timeSpeed *= kLevelSpeedUp;
    KeepHighScore();
    CreateBrick();
}

void BrickLoaderCore::KeepHighScore()
{
    // An equal score is no new record and causes no write.
    if (_currentScore <= _highScore)
        return;
    _highScore = _currentScore;
    // Without a store the record still holds in memory.
    if (engine::Settings* store = Store())
        store->SetInt(kHighScoreKey, _highScore);
}

} // namespace kelo

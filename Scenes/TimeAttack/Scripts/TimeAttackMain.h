#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"

#include <string>

namespace engine {
class Text;
}

namespace kelo {

class BLEController;
class BLEUIController;
class TimeAttackSceneController;

// The time attack: a time limit of 30 to 300 s in tens, a countdown with a bomb in the scene,
// and either the remaining time as the record (the player reports the task done) or the
// bomb's explosion when the time runs out.
class TimeAttackMain : public engine::Component {
public:
    static constexpr float TIME_MIN = 30;
    static constexpr float TIME_MAX = 300;
    static constexpr float kTimeStep = 10;
    static constexpr float kExplosionScale = 0.1f;

    // Optional: the picker opened at start when the link has no robot.
    engine::Ref<BLEUIController> bleUIController;
    engine::Ref<BLEController> bLEController;
    // Required.
    engine::Ref<TimeAttackSceneController> sceneController;
    // Required: the bomb, placed as its template says.
    engine::Template bombFactory;
    // Optional (empty: no effect).
    engine::Template explosionFactory;
    // Optional labels.
    engine::Ref<engine::Text> timeSetterText;
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Text> recordText;

    // Whole seconds and the seconds mark ("30\"").
    static std::string FormatLimit(float seconds);
    // Two decimals and the seconds mark ("17.50\"").
    static std::string FormatCountdown(float seconds);

    float SettedTime() const { return _settedTime; }
    float Counter() const { return _counter; }
    bool OnPlay() const { return _onPlay; }
    // The bomb of the current run; null once it exploded or was defused.
    engine::GameObject* Bomb() const { return _bomb.Get(); }

    void IncreaseTime();
    void DecreaseTime();
    void Intro();
    void StartGame();
    // The player reports the task done: the remaining time is the record.
    void Completed();
    void TimeOver();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSettedTime();

    float _settedTime = TIME_MIN;
    float _counter = 0;
    bool _onPlay = false;
    engine::Ref<engine::GameObject> _bomb;
};

} // namespace kelo

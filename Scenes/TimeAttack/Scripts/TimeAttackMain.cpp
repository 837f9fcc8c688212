/*
 * Runs a countdown from a limit the player sets, with a bomb in the scene for the length of the
 * run. IncreaseTime and DecreaseTime change _settedTime, StartGame copies it into _counter and
 * sets _onPlay, and Update counts down from there. A run ends through TimeOver or Completed; both
 * clear _onPlay and destroy the bomb before switching the screen.
 */
#include "Scenes/TimeAttack/Scripts/TimeAttackMain.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"
#include "Scenes/TimeAttack/Scripts/TimeAttackSceneController.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/UI/BLEUIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelo {
namespace {

constexpr const char* kSecondsMark = "\"";

void Write(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* shown = label.Get())
        shown->SetText(text);
}

} // namespace

std::string TimeAttackMain::FormatLimit(float seconds)
{
    char text[32];
    // Rounding first sends halves away from zero: 30.5 becomes 31, where %.0f alone would usually
    // print 30.
    std::snprintf(text, sizeof text, "%.0f%s", std::round(seconds), kSecondsMark);
    return text;
}

std::string TimeAttackMain::FormatCountdown(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(seconds), kSecondsMark);
    return text;
}

void TimeAttackMain::Start()
{
    ShowSettedTime();
    // The picker opens when there is a link without a device; with no link set, nothing is shown.
    const BLEController* link = bLEController.Get();
    if (link != nullptr && link->ConnectedDevice() == nullptr)
        if (BLEUIController* picker = bleUIController.Get())
            picker->Show();
}

void TimeAttackMain::ShowSettedTime()
{
    Write(timeSetterText, FormatLimit(_settedTime));
}

void TimeAttackMain::IncreaseTime()
{
    // Clamped, so 300 stays 300. A run in progress is not affected, since it counts down its own
    // copy.
    _settedTime = std::min(_settedTime + kTimeStep, TIME_MAX);
    ShowSettedTime();
}

void TimeAttackMain::DecreaseTime()
{
    _settedTime = std::max(_settedTime - kTimeStep, TIME_MIN);
    ShowSettedTime();
}

void TimeAttackMain::Intro()
{
    ShowSettedTime();
    sceneController.Required().ShowIntroScene();
}

void TimeAttackMain::StartGame()
{
    // Tested first, so a missing template leaves the counter and the screen untouched.
    if (!bombFactory)
        throw engine::MissingObjectError("TimeAttackMain needs a bomb template");
    _counter = _settedTime;
    _bomb = GetWorld().Instantiate(bombFactory);
    sceneController.Required().ShowMainScene();
    _onPlay = true;
}

void TimeAttackMain::Update()
{
    if (!_onPlay)
        return;
    // The countdown changes every frame of a run.
    GetWorld().Frames().RequestFrame();
    _counter -= GetTime().DeltaTime();
    // Written before the test, so the last value shown can be slightly below zero.
    Write(counterText, FormatCountdown(_counter));
    if (_counter <= 0)
        TimeOver();
}

void TimeAttackMain::TimeOver()
{
    // Keeps Update from ending the same run again on the next frame.
    _onPlay = false;
    if (engine::GameObject* bomb = _bomb.Get()) {
        if (explosionFactory) {
            engine::GameObject& explosion = GetWorld().Instantiate(explosionFactory);
            explosion.GetTransform().SetPosition(bomb->GetTransform().Position());
            explosion.GetTransform().SetLocalScale(engine::Vec3(kExplosionScale));
        }
        GetWorld().Destroy(*bomb);
    }
    sceneController.Required().ShowTimeOverScene();
}

// Clearing _onPlay stops the counter, so the record is the time left: a limit of 60 s finished
// after 42.5 s gives 17.50.
void TimeAttackMain::Completed()
{
    _onPlay = false;
    if (engine::GameObject* bomb = _bomb.Get())
        GetWorld().Destroy(*bomb);
    Write(recordText, FormatCountdown(_counter));
    sceneController.Required().ShowYourRecordScene();
}

} // namespace kelo

#include "Scenes/TimeAttack/Scripts/TimeAttackSceneController.h"

#include "Engine/Core/Animator.h"
#include "Engine/Core/GameObject.h"

namespace kelo {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    object.Required().SetActive(shown);
}

} // namespace

void TimeAttackSceneController::Show(bool ui, bool intro, bool timeOver, bool record)
{
    if (engine::Animator* animator = cameraAnimator.Get())
        animator->SetEnabled(timeOver);
    SetShown(userInterfaces, ui);
    SetShown(introScene, intro);
    SetShown(timeOverScene, timeOver);
    SetShown(yourRecordScene, record);
}

void TimeAttackSceneController::ShowIntroScene()
{
    Show(false, true, false, false);
}

void TimeAttackSceneController::ShowMainScene()
{
    Show(true, false, false, false);
}

void TimeAttackSceneController::ShowTimeOverScene()
{
    Show(false, false, true, false);
}

void TimeAttackSceneController::ShowYourRecordScene()
{
    Show(false, false, false, true);
}

} // namespace kelo

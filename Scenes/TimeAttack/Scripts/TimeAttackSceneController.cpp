/*
 * Turns each screen into one row of arguments for Show, which sets the controlled objects anew
 * each time, apart from a volume told to stay as it is. The animator and the orbit controller get
 * opposite values of the same flag, so they never drive the camera together. Missing camera parts
 * are skipped, while the four screen objects are required.
 */
#include "Scenes/TimeAttack/Scripts/TimeAttackSceneController.h"

#include "Engine/Core/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Scripts/Controls/SphericalCameraController.h"

namespace kelo {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    object.Required().SetActive(shown);
}

} // namespace

void TimeAttackSceneController::Show(Volume volume, bool ui, bool intro, bool timeOver, bool record)
{
    if (engine::Animator* animator = cameraAnimator.Get())
        animator->SetEnabled(timeOver);
    if (SphericalCameraController* orbit = cameraController.Get())
        orbit->SetEnabled(!timeOver);
    if (engine::PostProcessVolume* look = postProcessVolume.Get(); look != nullptr && volume != Volume::Unchanged)
        look->SetEnabled(volume == Volume::On);
    // The layer follows ui and not the volume argument: on time over after a run it comes back on
    // while the volume stays off.
    if (engine::PostProcessLayer* layer = postProcessLayer.Get())
        layer->SetEnabled(!ui);
    SetShown(userInterfaces, ui);
    SetShown(introScene, intro);
    SetShown(timeOverScene, timeOver);
    SetShown(yourRecordScene, record);
}

void TimeAttackSceneController::ShowIntroScene()
{
    Show(Volume::On, false, true, false, false);
}

void TimeAttackSceneController::ShowMainScene()
{
    Show(Volume::Off, true, false, false, false);
}

void TimeAttackSceneController::ShowTimeOverScene()
{
    Show(Volume::Unchanged, false, false, true, false);
}

void TimeAttackSceneController::ShowYourRecordScene()
{
    Show(Volume::On, false, false, false, true);
}

} // namespace kelo

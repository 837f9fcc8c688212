#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
}

namespace kelo {

// Shows one of the time attack's screens: the intro, the run's controls, time over or the
// record. The camera's time-over animation runs only on the time-over screen.
class TimeAttackSceneController : public engine::Component {
public:
    // Optional: the camera's animator.
    engine::Ref<engine::Animator> cameraAnimator;
    engine::Ref<engine::GameObject> userInterfaces;
    engine::Ref<engine::GameObject> introScene;
    engine::Ref<engine::GameObject> timeOverScene;
    engine::Ref<engine::GameObject> yourRecordScene;

    void ShowIntroScene();
    void ShowMainScene();
    void ShowTimeOverScene();
    void ShowYourRecordScene();

private:
    // One flag per screen object, in field order; the animator runs on time over only.
    void Show(bool ui, bool intro, bool timeOver, bool record);
};

} // namespace kelo

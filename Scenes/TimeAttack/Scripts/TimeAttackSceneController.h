#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Animator;
class PostProcessLayer;
class PostProcessVolume;
} // namespace engine

namespace kelo {

class SphericalCameraController;

// Shows one of the time attack's screens: the intro, the run's controls, time over or the
// record. The camera's time-over animation runs only on the time-over screen; the picture is
// softened behind the intro and the record, and time over keeps whatever the run left. The
// orbit camera is off while the animation has the camera.
class TimeAttackSceneController : public engine::Component {
public:
    // Optional: the camera's animator and post-processing.
    engine::Ref<engine::Animator> cameraAnimator;
    engine::Ref<engine::PostProcessVolume> postProcessVolume;
    engine::Ref<engine::PostProcessLayer> postProcessLayer;
    // Optional: the camera's orbit controller.
    engine::Ref<SphericalCameraController> cameraController;
    engine::Ref<engine::GameObject> userInterfaces;
    engine::Ref<engine::GameObject> introScene;
    engine::Ref<engine::GameObject> timeOverScene;
    engine::Ref<engine::GameObject> yourRecordScene;

    void ShowIntroScene();
    void ShowMainScene();
    void ShowTimeOverScene();
    void ShowYourRecordScene();

private:
    enum class Volume { Off, On, Unchanged };

    // One flag per screen object, in field order; the animator runs on time over only, the
    // layer is off during a run only.
    void Show(Volume volume, bool ui, bool intro, bool timeOver, bool record);
};

} // namespace kelo

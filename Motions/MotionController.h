#pragma once

#include "Engine/Core/Camera.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Text.h"
#include "Motions/AbstractMotionController.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Motions/MotionPlayer.h"
#include "Motions/Scene/SceneController.h"
#include "Scripts/AbstractRobotController.h"

#include <memory>
#include <vector>

namespace kelo {

// Coordinates the recording screen: owns the motion being edited, records scenes from the live
// robot with a picture of the 3D view, and plays the motion on the robot while a time bar runs
// along the strip of cards.
class MotionController : public AbstractMotionController {
public:
    engine::Ref<AbstractRobotController> robotPoseController;
    // Renders the 3D view into its target texture, from which scene pictures are read.
    engine::Ref<engine::Camera> sourceCamera;
    engine::Ref<EventTimelineController> eventTimelineController;
    engine::Ref<engine::GameObject> controlLayer; // required
    engine::Ref<engine::GameObject> protectorPanel; // required
    engine::Ref<engine::GameObject> timelineContent;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> timeBar;
    engine::Ref<engine::GameObject> addSceneButton;
    engine::Ref<engine::Text> playTime;

    std::shared_ptr<kelo::MotionInfo> MotionInfo() const override { return _motionInfo; }
    // Stops playback and edits `motionInfo`, which must have a timeline 0.
    void SetMotionInfo(std::shared_ptr<kelo::MotionInfo> motionInfo) override;

    // A scene of the robot's pose and a picture of the view, at the end: 3 s, or `playTime`.
    void AddScene();
    void AddTimedScene(float playTime);
    void UpdateScene();
    void PlayMotion();
    void StopMotion();

    bool IsPlaying() const { return _playMotion; }
    // Raised with IsPlaying() when a play starts or ends.
    engine::EventSink<bool> OnPlayingChanged() { return _playingChanged; }
    float PlayTime() const { return _playTime; }
    // A new picture of the 3D view; none when nothing renders (headless).
    SceneInfo::Picture CaptureTexture();

protected:
    void Start() override;
    void Update() override;

private:
    void OnMotionUpdated(const std::shared_ptr<IControlInfo>& controlInfo);
    void OnRepeated(const std::shared_ptr<IControlInfo>& controlInfo);
    // Brings the strip back to its first card, where the time bar starts.
    void ScrollStripToStart();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);

    std::shared_ptr<kelo::MotionInfo> _motionInfo;
    bool _playMotion = false;
    engine::Event<bool> _playingChanged {"PlayingChanged"};
    float _playTime = 0;
    // The time bar runs at the cards' scale, so it passes each card as its scene plays.
    float _playTimeMagnitude = SceneController::kPlayTimeMagnitude;
    MotionPlayer _player;
    std::vector<engine::Connection> _playerEvents;
};

} // namespace kelo

/*
 * Turns driving the robot by hand into timed scenes. Each driven event stamps the time, the first
 * one also opening a drive, and Update closes the drive once kQuietSeconds pass without another.
 * The drive's duration, raised to what the move needs, becomes the play time of a scene added
 * through the motion controller. An empty _driveStart means no drive is open; toggling recording
 * or a change of playing discards an open one.
 */
#include "Motions/DriveRecorder.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Toggle.h"
#include "Motions/MotionController.h"
#include "Motions/SceneMoveNeed.h"

#include <algorithm>
#include <array>

namespace kelo {

void DriveRecorder::Start()
{
    MotionController& motion = motionController.Required();
    _connections.push_back(motion.robotPoseController->OnHandDriven().Subscribe([this] { OnDriven(); }));
    _connections.push_back(motion.OnPlayingChanged().Subscribe([this](bool playing) { OnPlayingChanged(playing); }));
    if (engine::Toggle* shown = toggle.Get()) {
        // Set without notification and before subscribing, so showing the initial state does not
        // count as a user's change.
        shown->SetIsOn(_recording, engine::Notify::No);
        _connections.push_back(shown->OnValueChanged().Subscribe([this](bool on) { SetRecording(on); }));
    }
}

void DriveRecorder::SetRecording(bool recording)
{
    _recording = recording;
    _driveStart.reset();
    // Called from the toggle itself, the states already agree; called from code, the silent update
    // keeps this from being entered again.
    if (engine::Toggle* shown = toggle.Get(); shown && shown->IsOn() != recording)
        shown->SetIsOn(recording, engine::Notify::No);
}

double DriveRecorder::Now() const
{
    // The frame clock, on which the wake-up below is asked for.
    return GetTime().UnscaledTime();
}

void DriveRecorder::OnDriven()
{
    if (!_recording || motionController->IsPlaying())
        return;
    _lastDrive = Now();
    if (!_driveStart)
        _driveStart = _lastDrive;
    // A resting loop sleeps until the next input: the quiet time must wake it.
    GetWorld().Frames().RequestFrameAt(_lastDrive + kQuietSeconds);
}

void DriveRecorder::OnPlayingChanged(bool playing)
{
    _driveStart.reset();
    if (engine::Toggle* shown = toggle.Get())
        shown->GetGameObject().SetActive(!playing);
}

void DriveRecorder::Update()
{
    if (!_driveStart)
        return;
    if (Now() < _lastDrive + kQuietSeconds) {
        // This frame came early, for some other reason, so the wake-up is asked for again.
        GetWorld().Frames().RequestFrameAt(_lastDrive + kQuietSeconds);
        return;
    }
    // Must run before the reset, because PlayTimeOfDrive reads _driveStart.
    AddDrivenScene();
    _driveStart.reset();
}

float DriveRecorder::PlayTimeOfDrive() const
{
    const MotionController& motion = motionController.Required();
    // From first to last event, without the quiet time: events from 10.0 to 12.5 give 2.5 seconds.
    // A single event gives 0, which the clamp raises to the minimum.
    float seconds = static_cast<float>(_lastDrive - *_driveStart);
    const auto& timeline = motion.eventTimelineController->EventTimeline();
    if (timeline && timeline->SceneCount() > 0) {
        // The new scene goes at the end, after the last one.
        const std::array<std::shared_ptr<SceneInfo>, 2> move {timeline->GetSceneInfo(timeline->SceneCount() - 1),
            std::make_shared<SceneInfo>(motion.robotPoseController->ControlInfo(), 0.0f, nullptr)};
        // The last entry belongs to the new scene. A need of 3.0 replaces a drive of 2.5; a drive
        // slower than needed keeps its own time. The clamp comes last, so the maximum limits the
        // need as well.
        if (const auto need = SceneMoveNeed::OfScenes(move, false).back())
            seconds = std::max(seconds, *need);
    }
    return std::clamp(seconds, SceneLimits::kMinPlayTime, SceneLimits::kMaxPlayTime);
}

void DriveRecorder::AddDrivenScene()
{
    motionController->AddTimedScene(PlayTimeOfDrive());
}

} // namespace kelo

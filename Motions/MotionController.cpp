/*
 * Switches the recording screen between editing and playing, and drives the robot while a motion
 * plays. PlayMotion rewinds the player and swaps the controls; from then on Update advances the
 * clock, places the time bar and steps the player. The player answers through the subscriptions
 * made in Start, which pose the robot, rewind the clock or end the play. The elapsed time kept
 * here and the player's own scene clock are separate, so both have to restart together.
 */
#include "Motions/MotionController.h"

#include "Engine/Core/Errors.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RenderTexture.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Motions/TimeText.h"
#include "Quarn/Scripts/MotionCheck.h"

#include <utility>

namespace kelo {

void MotionController::Start()
{
    _motionInfo = std::make_shared<kelo::MotionInfo>("Oh! My motion!", 1);
    // Scenes are held for the clamped play time, the same value that sets a card's width, so bar
    // and cards agree even when the stored time is out of range.
    _player.SetPlayTimes(MotionPlayer::PlayTimes::WithinSceneLimits);
    eventTimelineController->SetEventTimeline(_motionInfo->CreateTimeline(0));
    eventTimelineController->SetRobotController(robotPoseController);
    _playerEvents.push_back(_player.OnMotionUpdated().Subscribe([this](const auto& c) { OnMotionUpdated(c); }));
    _playerEvents.push_back(_player.OnRepeated().Subscribe([this](const auto& c) { OnRepeated(c); }));
    _playerEvents.push_back(_player.OnMotionFinished().Subscribe([this] { StopMotion(); }));
    Show(playButton, true);
    Show(pauseButton, false);
    Show(timeBar, false);
    Show(addSceneButton, true);
}

void MotionController::SetMotionInfo(std::shared_ptr<kelo::MotionInfo> motionInfo)
{
    // Both checks throw before StopMotion, so a rejected motion leaves the current one, and any
    // play of it, untouched.
    if (!motionInfo)
        throw engine::MissingObjectError("no motion to edit");
    // Callers check first; a motion that slips through would leave the editor on another one.
    if (const auto problems = motionInfo->EditorProblems(); !problems.empty())
        throw engine::RangeError("the motion cannot be edited: " + problems.front());
    // Looked up before the move below empties `motionInfo`.
    auto timeline = motionInfo->FindTimeline(0);
    StopMotion();
    _motionInfo = std::move(motionInfo);
    eventTimelineController->SetEventTimeline(timeline);
    // Told once, as the motion opens; such a value stays as stored until its scene is edited.
    for (const auto& problem : MotionCheck::Problems(*_motionInfo))
        if (problem.kind == MotionCheck::Problem::Kind::Value)
            engine::Log::Warning("motion \"" + _motionInfo->Name() + "\": " + problem.text);
}

SceneInfo::Picture MotionController::CaptureTexture()
{
    auto* camera = sourceCamera.Get();
    // A null picture does not stop a recording: AddTimedScene and UpdateScene pass it on with the
    // pose.
    if (!camera || !camera->targetTexture || !camera->Render())
        return nullptr;
    auto picture = std::make_shared<engine::Texture2D>(
        camera->targetTexture->Width(), camera->targetTexture->Height(), engine::TextureFormat::RGB24);
    camera->targetTexture->ReadPixels(*picture);
    return picture;
}

void MotionController::AddScene()
{
    AddTimedScene(3.0f);
}

void MotionController::AddTimedScene(float playTime)
{
    auto picture = CaptureTexture();
    eventTimelineController->AddScene(
        std::make_shared<SceneInfo>(robotPoseController->ControlInfo(), playTime, std::move(picture)));
}

void MotionController::UpdateScene()
{
    auto picture = CaptureTexture();
    eventTimelineController->UpdateScene(robotPoseController->ControlInfo(), std::move(picture));
}

void MotionController::PlayMotion()
{
    auto& editor = eventTimelineController.Required();
    // The selection is cleared even when the timeline turns out to be empty and no play starts.
    editor.UnselectAllSceneObject();
    auto timeline = _motionInfo ? _motionInfo->FindTimeline(0) : nullptr;
    if (!timeline || timeline->SceneCount() == 0)
        return;
    _player.SetTimeLine(timeline);
    _player.InitTimeline();
    _playTime = 0;
    ScrollStripToStart();
    // The player raises an event only when it moves on to another scene or repeats, so the first
    // pose has to be set here.
    robotPoseController->SetControlInfo(_player.GetInitialControlInfo());
    Show(playButton, false);
    Show(pauseButton, true);
    Show(timeBar, true);
    if (auto* text = playTime.Get())
        text->GetGameObject().SetActive(true);
    _playMotion = true;
    controlLayer->SetActive(false);
    protectorPanel->SetActive(true);
    Show(addSceneButton, false);
    _playingChanged.Raise(true);
}

void MotionController::StopMotion()
{
    // The flag is cleared first and its old value kept: listeners then find IsPlaying() already
    // false, and a stop while nothing plays, as when SetMotionInfo opens a motion, raises no
    // event.
    const bool wasPlaying = std::exchange(_playMotion, false);
    Show(playButton, true);
    Show(pauseButton, false);
    Show(timeBar, false);
    if (auto* text = playTime.Get())
        text->GetGameObject().SetActive(false);
    controlLayer->SetActive(true);
    protectorPanel->SetActive(false);
    Show(addSceneButton, true);
    if (wasPlaying)
        _playingChanged.Raise(false);
}

void MotionController::Update()
{
    if (!_playMotion)
        return;
    // The elapsed time and the bar move every frame of the play.
    GetWorld().Frames().RequestFrame();
    const float dt = GetWorld().GetTime().DeltaTime();
    _playTime += dt;
    playTime->SetText("Elapsed Time : " + TimeText::Seconds(_playTime)
        + " / TotalTime : " + TimeText::Seconds(eventTimelineController->TotalTime()));
    auto& content = engine::RectTransform::Of(timelineContent.Required());
    auto& bar = engine::RectTransform::Of(timeBar.Required());
    const engine::Vec2 contentAt = content.AnchoredPosition();
    const float barY = bar.AnchoredPosition().y;
    const engine::RectF viewport = content.ParentRect() ? content.ParentRect()->Rect() : engine::RectF {};
    // The bar is placed relative to the content, so it keeps its place over the cards when the
    // strip is scrolled. At 150 units per second, 2 s puts it 300 units right of the content's
    // position.
    float x = contentAt.x + _playTime * _playTimeMagnitude;
    // On reaching the viewport's right edge, the strip moves left by half a viewport and the bar
    // is placed again from there. With a viewport from 0 to 600 and the content at 0, the bar gets
    // to 600 after 4 s; the content goes to -300 and the bar to 300.
    if (x >= viewport.x + viewport.width) {
        const float scrolled = contentAt.x - 0.5f * viewport.width;
        content.SetAnchoredPosition({scrolled, contentAt.y});
        x = scrolled + _playTime * _playTimeMagnitude;
    }
    bar.SetAnchoredPosition({x, barY});
    // Stepped last because its events may end the play, or reset `_playTime` and scroll the strip,
    // whose position was read above and would then be stale.
    _player.UpdateMotion(dt);
}

void MotionController::OnMotionUpdated(const std::shared_ptr<IControlInfo>& controlInfo)
{
    robotPoseController->SetControlInfo(controlInfo);
}

void MotionController::OnRepeated(const std::shared_ptr<IControlInfo>& controlInfo)
{
    // Scenes are held slightly longer than their play time, so the clock runs ahead of the cards
    // during a pass; starting from zero keeps that from adding up over repeats.
    _playTime = 0;
    ScrollStripToStart();
    robotPoseController->SetControlInfo(controlInfo);
}

void MotionController::ScrollStripToStart()
{
    auto* contentObject = timelineContent.Get();
    if (!contentObject)
        return;
    // A scroll view that has content is asked to scroll itself; setting x directly is for a strip
    // without one.
    if (auto* scroll = contentObject->GetComponentInParent<engine::ScrollRect>(true); scroll && scroll->content) {
        scroll->SetHorizontalNormalizedPosition(0);
        return;
    }
    auto& content = engine::RectTransform::Of(*contentObject);
    content.SetAnchoredPosition({0, content.AnchoredPosition().y});
}

// An unset reference is skipped, so the objects switched through here are optional.
void MotionController::Show(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (auto* target = object.Get())
        target->SetActive(shown);
}

} // namespace kelo

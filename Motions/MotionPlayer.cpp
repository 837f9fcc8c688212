#include "Motions/MotionPlayer.h"

#include "Engine/Core/Errors.h"

namespace kelo {

MotionPlayer::MotionPlayer(std::shared_ptr<EventTimeline> timeline)
{
    SetTimeLine(std::move(timeline));
}

void MotionPlayer::SetTimeLine(std::shared_ptr<EventTimeline> currentTimeLine)
{
    _currentTimeLine = std::move(currentTimeLine);
    InitTimeline();
}

void MotionPlayer::InitTimeline()
{
    _scenePlayTime = 0.0f;
    _sceneCount = 0;
    _finished = false;
    const bool hasScenes = _currentTimeLine && _currentTimeLine->SceneCount() > 0;
    _currentScene = hasScenes ? _currentTimeLine->GetSceneInfo(0) : nullptr;
}

void MotionPlayer::UpdateMotion(float timeDelta)
{
    if (!_currentTimeLine || !_currentScene)
        return;
    // Once over, the motion stays over until rewound, even if scenes were added since.
    if (_finished) {
        OnMotionFinished.Raise();
        return;
    }
    // The test comes before the addition: a scene is held for its play time plus a frame or two.
    if (_scenePlayTime <= _currentScene->PlayTime) {
        _scenePlayTime += timeDelta;
        return;
    }
    ++_sceneCount;
    if (_sceneCount < _currentTimeLine->SceneCount()) {
        _currentScene = _currentTimeLine->GetSceneInfo(_sceneCount);
        _scenePlayTime = 0.0f;
        OnMotionUpdated.Raise(_currentScene->ControlInfo);
        return;
    }
    if (!_currentTimeLine->Repeat()) {
        // Stays on the last scene; every later step reports the end again until the owner rewinds.
        --_sceneCount;
        _finished = true;
        OnMotionFinished.Raise();
        return;
    }
    _sceneCount = 0;
    _currentScene = _currentTimeLine->GetSceneInfo(0);
    _scenePlayTime = 0.0f;
    OnRepeated.Raise(_currentScene->ControlInfo);
}

std::shared_ptr<IControlInfo> MotionPlayer::GetInitialControlInfo() const
{
    if (!_currentTimeLine || _currentTimeLine->SceneCount() == 0)
        throw engine::RangeError("the timeline has no first scene");
    return _currentTimeLine->GetSceneInfo(0)->ControlInfo;
}

} // namespace kelo

#include "Motions/MotionPlayer.h"

#include "DataModel/Motions/SceneLimits.h"
#include "Engine/Core/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
        _onMotionFinished.Raise();
        return;
    }
    // The test comes before the addition: a scene is held for its play time plus a frame or two.
    if (_scenePlayTime <= HeldTime()) {
        _scenePlayTime += timeDelta;
        return;
    }
    ++_sceneCount;
    if (_sceneCount < _currentTimeLine->SceneCount()) {
        _currentScene = _currentTimeLine->GetSceneInfo(_sceneCount);
        _scenePlayTime = 0.0f;
        _onMotionUpdated.Raise(_currentScene->ControlInfo);
        return;
    }
    if (!_currentTimeLine->Repeat()) {
        // Stays on the last scene; every later step reports the end again until the owner rewinds.
        --_sceneCount;
        _finished = true;
        _onMotionFinished.Raise();
        return;
    }
    _sceneCount = 0;
    _currentScene = _currentTimeLine->GetSceneInfo(0);
    _scenePlayTime = 0.0f;
    _onRepeated.Raise(_currentScene->ControlInfo);
}

long MotionPlayer::SkipQuietSteps(float timeDelta, long maxSteps)
{
    if (!_currentTimeLine || !_currentScene || _finished || !(timeDelta > 0))
        return 0;
    const float playTime = HeldTime();
    float& time = _scenePlayTime;
    long steps = 0;
    float lastIncrement = std::numeric_limits<float>::quiet_NaN();
    while (steps < maxSteps && time <= playTime) {
        const float next = time + timeDelta;
        if (next == time) // too small to count any more: every later step is the same
            return maxSteps;
        const int exponent = time > 0 ? std::ilogb(time) : std::numeric_limits<int>::min();
        const bool sameBinade = time > 0 && std::ilogb(next) == exponent;
        const float increment = next - time; // exact within one binade
        time = next;
        ++steps;
        if (!sameBinade || increment != lastIncrement) {
            lastIncrement = sameBinade ? increment : std::numeric_limits<float>::quiet_NaN();
            continue;
        }
        // Two equal steps in one binade: every further step inside it adds the same (a tie,
        // once rounded to even, keeps the parity). The values are multiples of the binade's
        // spacing, so the double arithmetic on them is exact where it decides anything.
        const double top = std::ldexp(1.0, exponent + 1);
        const double inside = std::floor((top - time - timeDelta) / increment);
        const double untilOver
            = time <= playTime ? std::floor((playTime - static_cast<double>(time)) / increment) + 1 : 0;
        const double jump = std::min({inside, untilOver, static_cast<double>(maxSteps - steps)});
        if (jump > 0) {
            time = static_cast<float>(time + jump * increment);
            steps += static_cast<long>(jump);
        }
    }
    return steps;
}

float MotionPlayer::HeldTime() const
{
    const float stored = _currentScene->PlayTime;
    return _playTimes == PlayTimes::WithinSceneLimits ? SceneLimits::PlayTime(stored) : stored;
}

std::shared_ptr<IControlInfo> MotionPlayer::GetInitialControlInfo() const
{
    if (!_currentTimeLine || _currentTimeLine->SceneCount() == 0)
        throw engine::RangeError("the timeline has no first scene");
    return _currentTimeLine->GetSceneInfo(0)->ControlInfo;
}

} // namespace kelo

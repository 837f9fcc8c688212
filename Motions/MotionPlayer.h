#pragma once

#include "DataModel/Motions/EventTimeline.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"

#include <functional>
#include <memory>

namespace kelo {

// Steps one timeline in frame time: holds each scene for its play time and hands out the next
// scene's snapshot when it starts. Its owner calls UpdateMotion once per frame.
class MotionPlayer {
public:
    using MotionUpdated = std::function<void(const std::shared_ptr<IControlInfo>& controlInfo)>;
    using MotionFinished = std::function<void()>;
    // How long a scene is held: its play time as stored, or as the scene limits clamp it (as the
    // editor shows a play time read from a file).
    enum class PlayTimes { AsStored, WithinSceneLimits };

    MotionPlayer() = default;
    explicit MotionPlayer(std::shared_ptr<EventTimeline> timeline);

    void SetTimeLine(std::shared_ptr<EventTimeline> currentTimeLine);
    void SetPlayTimes(PlayTimes playTimes) { _playTimes = playTimes; }
    // Rewinds to the first scene; without a timeline or scenes nothing is being held.
    void InitTimeline();
    void UpdateMotion(float timeDelta);
    // Takes up to `maxSteps` steps of a positive `timeDelta` that hand nothing out, exactly as
    // that many UpdateMotion calls would, but without taking them one by one (inside a binade
    // of the single-precision clock each adds the same amount). Stops before the step that
    // changes scene or finishes; returns the steps taken. Cheap however long the scene.
    long SkipQuietSteps(float timeDelta, long maxSteps);
    // The first scene's snapshot. Throws RangeError when there is no timeline or it is empty.
    std::shared_ptr<IControlInfo> GetInitialControlInfo() const;

    // Whether a scene is being held and the motion is not over: its owner keeps the frames coming.
    bool IsPlaying() const { return _currentTimeLine && _currentScene && !_finished; }
    // Position of the scene being held in the timeline's list.
    int CurrentSceneIndex() const { return _sceneCount; }

    engine::EventSink<const std::shared_ptr<IControlInfo>&> OnMotionUpdated() { return _onMotionUpdated; }
    engine::EventSink<const std::shared_ptr<IControlInfo>&> OnRepeated() { return _onRepeated; }
    engine::EventSink<> OnMotionFinished() { return _onMotionFinished; }

private:
    float HeldTime() const;

    PlayTimes _playTimes = PlayTimes::AsStored;
    std::shared_ptr<EventTimeline> _currentTimeLine;
    std::shared_ptr<SceneInfo> _currentScene;
    float _scenePlayTime = 0.0f;
    int _sceneCount = 0;
    bool _finished = false;
    engine::Event<const std::shared_ptr<IControlInfo>&> _onMotionUpdated {"OnMotionUpdated"};
    engine::Event<const std::shared_ptr<IControlInfo>&> _onRepeated {"OnRepeated"};
    engine::Event<> _onMotionFinished {"OnMotionFinished"};
};

} // namespace kelo

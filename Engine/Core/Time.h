#pragma once

namespace engine {

// Frame and physics clocks of one world. Set by the frame runner; read by components.
class Time {
public:
    // Seconds of the current frame, scaled and capped at MaximumDeltaTime; inside a fixed
    // step the physics step.
    float DeltaTime() const { return _inFixedStep ? FixedDeltaTime() : static_cast<float>(_deltaTime); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    float FixedDeltaTime() const { return static_cast<float>(_fixedDeltaTime); }
    // Game time at the start of this frame (scaled seconds since the first frame began). It
    // goes on with the whole real time, also across a rest or a stall longer than the cap.
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float TimeScale() const { return static_cast<float>(_timeScale); }
    long FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    void SetFixedDeltaTime(double seconds) { _fixedDeltaTime = seconds > 0 ? seconds : _fixedDeltaTime; }
    // A frame longer than this counts as this long for DeltaTime and the physics steps
    // (default 1/3 s), so a stall is never replayed as a burst; raise it for fixed frame
    // times above that.
    double MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(double seconds) { _maximumDeltaTime = seconds > 0 ? seconds : _maximumDeltaTime; }

private:
    friend class FrameRunner;

    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _fixedDeltaTime = 0.01;
    double _gameTime = 0;
    double _unscaledTime = 0;
    double _timeScale = 1;
    double _maximumDeltaTime = 1.0 / 3.0;
    double _fixedAccumulator = 0;
    long _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine

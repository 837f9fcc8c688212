#pragma once

namespace kelo {

// One axis of the kinematic model: where it is, where it goes and how fast.
class ModelAxisStatus {
public:
    ModelAxisStatus(float currentPosition, float minPosition, float maxPosition);

    float CurrentPosition() const { return _currentPosition; }
    void SetCurrentPosition(float position) { _currentPosition = position; }
    float PreviousPosition() const { return _previousPosition; }
    float TargetPosition() const { return _targetPosition; }
    // Keeps the old target as the previous one and clamps the new one to the axis range.
    void SetTargetPosition(float position);
    float Difference() const { return _targetPosition - _currentPosition; }
    float Velocity() const { return _velocity; }
    void SetVelocity(float velocity) { _velocity = velocity; }
    bool InMotion() const { return _inMotion; }
    float MinPosition() const { return _minPosition; }
    float MaxPosition() const { return _maxPosition; }

    // Advances toward the target by the velocity; a step that would pass the target lands on it.
    void Update(float deltaTime);

private:
    float _currentPosition;
    float _previousPosition;
    float _targetPosition;
    bool _inMotion = false;
    float _minPosition;
    float _maxPosition;
    float _velocity = 0;
};

} // namespace kelo

/*
 * Moves one axis toward a target clamped to its range, one step per Update call.
 */
#include "Quarn/Scripts/ModelAxisStatus.h"

namespace kelo {
namespace {

int Sign(float value)
{
    return value >= 0 ? 1 : -1;
}

} // namespace

ModelAxisStatus::ModelAxisStatus(float currentPosition, float minPosition, float maxPosition)
    : _currentPosition(currentPosition)
    , _previousPosition(currentPosition)
    , _targetPosition(currentPosition)
    , _minPosition(minPosition)
    , _maxPosition(maxPosition)
{
}

void ModelAxisStatus::SetTargetPosition(float position)
{
    _previousPosition = _targetPosition;
    _targetPosition = position < _minPosition ? _minPosition : position;
    if (_targetPosition > _maxPosition)
        _targetPosition = _maxPosition;
}

void ModelAxisStatus::Update(float deltaTime)
{
    if (_targetPosition == _currentPosition) {
        // Motion ends one call after the target is reached: the call that lands on it still
        // reports true.
        _inMotion = false;
        return;
    }
    const float next = _currentPosition + _velocity * deltaTime;
    // A changed sign means the step passed the target: from 10 toward 12 with velocity 5 and
    // deltaTime 1, next is 15, the signs are -1 and 1, and the axis lands on 12.
    _currentPosition
        = Sign(_targetPosition - next) == Sign(_targetPosition - _currentPosition) ? next : _targetPosition;
    _inMotion = true;
}

} // namespace kelo

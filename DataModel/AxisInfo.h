#pragma once

namespace kelo {

// The allowed range and start angle of one axis, in degrees.
class AxisInfo {
public:
    AxisInfo(float minPosition, float maxPosition, float defaultPosition);

    float MinPosition() const { return _minPosition; }
    void SetMinPosition(float value) { _minPosition = value; }
    float MaxPosition() const { return _maxPosition; }
    void SetMaxPosition(float value) { _maxPosition = value; }
    float DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(float value) { _defaultPosition = value; }

    // Below the minimum gives the minimum; the result, above the maximum, gives the maximum.
    float Clamp(float position) const;

private:
    float _minPosition;
    float _maxPosition;
    float _defaultPosition;
};

} // namespace kelo

#pragma once

#include "Engine/Core/Math.h"

namespace kelo {

// A point on a sphere about the world origin: radius, azimuth (from +x toward +z, wrapped to
// 0..2 pi) and elevation (above the floor plane, clamped to 0..89.9 degrees so the view never
// comes from below the floor or reaches the pole). Angles in radians.
class SphericalCoordinates {
public:
    static constexpr float minAzimuth_Deg = 0;
    static constexpr float maxAzimuth_Deg = 360;
    static constexpr float minElevation_Deg = 0;
    static constexpr float maxElevation_Deg = 89.9f;
    static constexpr float minAzimuth_Rad = minAzimuth_Deg * engine::kDegToRad;
    static constexpr float maxAzimuth_Rad = maxAzimuth_Deg * engine::kDegToRad;
    static constexpr float minElevation_Rad = minElevation_Deg * engine::kDegToRad;
    static constexpr float maxElevation_Rad = maxElevation_Deg * engine::kDegToRad;

    SphericalCoordinates(engine::Vec3 camCoordinate, float radius);

    float Radius() const { return _radius; }
    float Azimuth() const { return _azimuth; }
    void SetAzimuth(float azimuth) { _azimuth = WrapAzimuth(azimuth); }
    float Elevation() const { return _elevation; }
    void SetElevation(float elevation) { _elevation = ClampElevation(elevation); }
    engine::Vec3 toCartesian() const;

    // Adds both angles, then wraps and clamps.
    SphericalCoordinates& Rotate(float newAzimuth, float newElevation);

    static float WrapAzimuth(float azimuth);
    static float ClampElevation(float elevation);

private:
    float _radius;
    float _azimuth = 0;
    float _elevation = 0;
};

} // namespace kelo

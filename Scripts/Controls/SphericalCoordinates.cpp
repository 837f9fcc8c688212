/*
 * Converts between a camera position about the origin and a radius with two angles. The angles
 * pass through the setters, in rotation too, so toCartesian starts from a wrapped azimuth and a
 * clamped elevation.
 */
#include "Scripts/Controls/SphericalCoordinates.h"

#include <algorithm>
#include <cmath>

namespace kelo {

SphericalCoordinates::SphericalCoordinates(engine::Vec3 camCoordinate, float radius)
    : _radius(radius)
{
    SetAzimuth(std::atan2(camCoordinate.z, camCoordinate.x));
    // A point at the origin has no direction; it sits on the horizon.
    const float sine = radius > 0 ? std::clamp(camCoordinate.y / radius, -1.0f, 1.0f) : 0.0f;
    SetElevation(std::asin(sine));
}

engine::Vec3 SphericalCoordinates::toCartesian() const
{
    const float horizontal = _radius * std::cos(_elevation);
    return {horizontal * std::cos(_azimuth), _radius * std::sin(_elevation), horizontal * std::sin(_azimuth)};
}

SphericalCoordinates& SphericalCoordinates::Rotate(float newAzimuth, float newElevation)
{
    SetAzimuth(_azimuth + newAzimuth);
    SetElevation(_elevation + newElevation);
    return *this;
}

float SphericalCoordinates::WrapAzimuth(float azimuth)
{
    const float span = maxAzimuth_Rad - minAzimuth_Rad;
    // Floor brings negative angles up too: -90 degrees gives floor(-0.25) = -1, hence 270. The
    // clamp catches rounding that could leave the result just outside the span.
    return std::clamp(azimuth - span * std::floor(azimuth / span), 0.0f, span);
}

float SphericalCoordinates::ClampElevation(float elevation)
{
    return std::clamp(elevation, minElevation_Rad, maxElevation_Rad);
}

} // namespace kelo

#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Controls/SphericalCoordinates.h"

#include <optional>

namespace kelo {

// Keeps its object on a sphere about the world origin, facing a fixed look point. The orbit
// (its radius and start angles) comes from where the camera stands when the screen starts; it
// moves only when told to, and not at all while it is switched off (something else, such as an
// animation, has the camera then).
class SphericalCameraController : public engine::Component {
public:
    // The object looked at; the world origin when unset.
    engine::Ref<engine::GameObject> PlayerTr;
    // The object whose start position defines the orbit; this object when unset.
    engine::Ref<engine::GameObject> targetCamera;
    float yOffset = 0;

    float Azimuth_deg() const { return Current().Azimuth() * engine::kRadToDeg; }
    float Elevation_deg() const { return Current().Elevation() * engine::kRadToDeg; }
    engine::Vec3 LookPosition() const { return _lookPosition; }

    // Radians of azimuth and elevation added to the current ones.
    void Rotate(float horizontal, float vertical);
    // An absolute viewpoint in degrees, wrapped and clamped.
    void SetPosition(float azimuth_deg, float elevation_deg);

protected:
    void Start() override;

private:
    // The orbit the start position defines, and the look point.
    SphericalCoordinates StartOrbit() const;
    engine::Vec3 StartLookPosition() const;
    SphericalCoordinates Current() const { return _sphericalCoordinates ? *_sphericalCoordinates : StartOrbit(); }
    // Set up on first use, in case something turns the camera before it started.
    SphericalCoordinates& Orbit();
    void Place();

    engine::Vec3 _lookPosition {0, 0, 0};
    std::optional<SphericalCoordinates> _sphericalCoordinates;
};

} // namespace kelo

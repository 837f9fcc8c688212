#include "Scripts/Controls/SphericalCameraController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

#include <glm/geometric.hpp>

namespace kelo {

void SphericalCameraController::Start()
{
    Orbit();
    Place();
}

void SphericalCameraController::Rotate(float horizontal, float vertical)
{
    if (!Enabled())
        return;
    Orbit().Rotate(horizontal, vertical);
    Place();
}

void SphericalCameraController::SetPosition(float azimuth_deg, float elevation_deg)
{
    if (!Enabled())
        return;
    SphericalCoordinates& orbit = Orbit();
    orbit.SetAzimuth(azimuth_deg * engine::kDegToRad);
    orbit.SetElevation(elevation_deg * engine::kDegToRad);
    Place();
}

engine::Vec3 SphericalCameraController::StartLookPosition() const
{
    const engine::GameObject* player = PlayerTr.Get();
    const engine::Vec3 target = player ? player->GetTransform().Position() : engine::Vec3(0);
    return target + engine::Vec3(0, yOffset, 0);
}

SphericalCoordinates SphericalCameraController::StartOrbit() const
{
    // The angles come from the start position itself, the point the radius is measured to, so
    // the camera does not jump when the screen starts, wherever the look point is.
    const engine::GameObject* camera = targetCamera.Get();
    const engine::Vec3 start = (camera ? camera : &GetGameObject())->GetTransform().Position();
    return SphericalCoordinates(start, glm::length(start));
}

SphericalCoordinates& SphericalCameraController::Orbit()
{
    if (!_sphericalCoordinates) {
        _lookPosition = StartLookPosition();
        _sphericalCoordinates = StartOrbit();
    }
    return *_sphericalCoordinates;
}

void SphericalCameraController::Place()
{
    // The orbit is about the world origin; only the view direction uses the look point.
    GetTransform().SetPosition(Orbit().toCartesian());
    GetTransform().LookAt(_lookPosition);
}

} // namespace kelo

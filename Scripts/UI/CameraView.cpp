/*
 * Glides the orbit camera and its orthographic size to a preset viewpoint, the next one at each
 * button press. Start and a press only set a glide up; Update carries it out frame by frame and
 * then rests. Start already sets one going, so SetCameraViewPoints must have run before the first
 * Update, which throws otherwise.
 */
#include "Scripts/UI/CameraView.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Scripts/Controls/SphericalCameraController.h"

#include <string>

namespace kelo {

void CameraView::SetCameraViewPoints(std::vector<engine::Vec2> viewPoints)
{
    if (viewPoints.size() < kPresetCount)
        throw engine::RangeError(
            "the view-change button needs four viewpoints, got " + std::to_string(viewPoints.size()));
    _cameraViewPoints = std::move(viewPoints);
}

void CameraView::Start()
{
    _duration = 0;
    _onMove = true;
    _viewCount = 0;
    _startZoom = ZoomedCamera().orthographicSize;
}

void CameraView::OnCameraViewChangeButtonClicked()
{
    // Wraps after the last preset: with four of them, 3 is followed by 0.
    _viewCount = _viewCount + 1 == kPresetCount ? 0 : _viewCount + 1;
    // A press during a glide starts the next one from wherever the camera is.
    const SphericalCameraController& camera = cameraController.Required();
    _startViewPoint = {camera.Azimuth_deg(), camera.Elevation_deg()};
    _startZoom = ZoomedCamera().orthographicSize;
    _duration = 0;
    _onMove = true;
}

void CameraView::Update()
{
    if (!_onMove)
        return;
    GetWorld().Frames().RequestFrame(); // the zoom glides too, which no pose shows
    if (_cameraViewPoints.size() < kPresetCount)
        throw engine::RangeError("the view-change button has no viewpoints");
    // The fraction of the glide done, not seconds: a rate of 2 would end it after half a second.
    _duration += kGlideRate * GetTime().DeltaTime();
    const engine::Vec2 target = _cameraViewPoints[static_cast<std::size_t>(_viewCount)];
    SphericalCameraController& camera = cameraController.Required();
    if (_duration < 1) {
        const engine::Vec2 at = ViewPointAt(target, _duration);
        camera.SetPosition(at.x, at.y);
        ZoomedCamera().orthographicSize = _startZoom + _duration * (zoom - _startZoom);
        return;
    }
    // The last step sets the target itself, so a long frame that carries _duration past 1 cannot
    // overshoot.
    _onMove = false;
    _duration = 0;
    camera.SetPosition(target.x, target.y);
    ZoomedCamera().orthographicSize = zoom;
}

engine::Vec2 CameraView::ViewPointAt(engine::Vec2 target, float t) const
{
    // From 350 to 10 the difference is -340, which becomes 20, so halfway gives 360. Angles in
    // between may thus leave the 0 to 360 range.
    float turn = target.x - _startViewPoint.x;
    // Both ways across the 0/360 seam: a glide never goes the long way round.
    if (turn > 180)
        turn -= 360;
    else if (turn < -180)
        turn += 360;
    return {_startViewPoint.x + turn * t, _startViewPoint.y + (target.y - _startViewPoint.y) * t};
}

engine::Camera& CameraView::ZoomedCamera() const
{
    engine::Camera* camera = cameraController.Required().GetComponent<engine::Camera>();
    if (camera == nullptr)
        throw engine::MissingObjectError("the view-change button's camera object has no camera");
    return *camera;
}

} // namespace kelo

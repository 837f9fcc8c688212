#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace engine {
class Camera;
}

namespace kelo {

class SphericalCameraController;

// The view-change button's work: each press glides the camera, in half a second, to the next
// of four preset viewpoints (azimuth and elevation in degrees) and to the preset zoom. The
// screen opens with a glide from azimuth 0, elevation 0 to the first preset.
class CameraView : public engine::Component {
public:
    static constexpr int kPresetCount = 4;
    // Progress per second of a transition: half a second each.
    static constexpr float kGlideRate = 2;

    // Its object also carries the orthographic camera that is zoomed.
    engine::Ref<SphericalCameraController> cameraController;
    // Orthographic size every preset ends at.
    float zoom = 100;

    // Throws RangeError for fewer than four viewpoints.
    void SetCameraViewPoints(std::vector<engine::Vec2> viewPoints);
    const std::vector<engine::Vec2>& CameraViewPoints() const { return _cameraViewPoints; }
    int ViewCount() const { return _viewCount; }
    bool OnMove() const { return _onMove; }

    void OnCameraViewChangeButtonClicked();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Camera& ZoomedCamera() const;
    // Where the glide is at progress t, in degrees; the azimuth takes the shorter way round.
    engine::Vec2 ViewPointAt(engine::Vec2 target, float t) const;

    std::vector<engine::Vec2> _cameraViewPoints;
    int _viewCount = -1;
    bool _onMove = false;
    engine::Vec2 _startViewPoint {0, 0};
    float _startZoom = 0;
    float _duration = 0;
};

} // namespace kelo

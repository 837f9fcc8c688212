#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/IScrollHandler.h"

namespace engine {
class Camera;
}

namespace kelo {

// Zooms a camera with a two-finger pinch: closing the fingers zooms out. On the object under
// the pointer (the drag area over the view) a mouse wheel zooms the same way.
class PinchZoom : public engine::Component, public engine::IScrollHandler {
public:
    // Pinch pixels one wheel notch stands for; a notch away from the user zooms in.
    static constexpr float kPixelsPerWheelNotch = 20;
    static constexpr float kMinFieldOfView = 0.1f;
    static constexpr float kMaxFieldOfView = 179.9f;

    engine::Ref<engine::Camera> targetCamera;
    float perspectiveZoomSpeed = 0.1f;
    float orthoZoomSpeed = 0.1f;
    float orthoZoomMin = 45;
    float orthoZoomMax = 200;

    // Pixels by which the fingers came closer (negative when they moved apart); the result is
    // always within the limits, also for no change.
    void Zoom(float change);
    void OnScroll(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
};

} // namespace kelo

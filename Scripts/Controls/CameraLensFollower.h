#pragma once

#include "Engine/Core/Camera.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

// Gives the camera on this object the lens of `source` each frame (projection, field of view,
// orthographic size, clip planes, background), so that a picture it takes from the same place
// shows what the source shows, zoom included.
class CameraLensFollower : public engine::Component {
public:
    engine::Ref<engine::Camera> source;

protected:
    void Start() override { Update(); }
    void Update() override;
};

} // namespace kelo

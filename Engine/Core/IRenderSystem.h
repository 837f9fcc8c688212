#pragma once

namespace engine {

class Camera;

// The renderer as a World's subsystem: draws pictures on request, outside the frame's own
// rendering (a thumbnail taken from a button's click).
class IRenderSystem {
public:
    virtual ~IRenderSystem() = default;
    // Renders `camera` into its target texture now and stores the picture there. False when
    // the camera has no target texture.
    virtual bool Capture(Camera& camera) = 0;
};

} // namespace engine

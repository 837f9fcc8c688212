#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Camera;
class Canvas;
class Text;
} // namespace engine

namespace kelo {

// An overlay arrow that starts at a model part and points along the chosen world axes as they
// run on screen there; its caption (the first text label below it) stays upright.
class WorldObjectFollowerArrow : public engine::Component {
public:
    // World units of the probe step along the chosen axes.
    static constexpr float kProbeStep = 0.1f;
    // Canvas units below which the probe did not move on screen.
    static constexpr float kDegenerate = 1e-3f;

    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Canvas> canvas;
    // The main camera when unset.
    engine::Ref<engine::Camera> targetCamera;
    float xOffset = 0;
    float yOffset = 0;
    bool directioningX = false;
    bool directioningY = false;
    bool directioningZ = false;

protected:
    void Update() override;

private:
    engine::Text* Caption() const;
};

} // namespace kelo
